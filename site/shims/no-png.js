// The site puts no PNG image into a PDF: jsPDF's PNG decoder is left out of
// its bundle, and this stands in for it.
export function decode() {
  throw new Error('this site does not put PNG images into its PDFs');
}
