// The printer's bytes as text: the report is ASCII with CR LF line ends; a
// byte above 127 is the code page 437 character the printer would print.

const upperHalf =
  'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ' +
  'áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐' +
  '└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀' +
  'αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0';

export function printerText(bytes) {
  let text = '';
  for (const byte of bytes) text += byte < 0x80 ? String.fromCharCode(byte) : upperHalf[byte - 0x80];
  return text;
}

// Bytes gathered as the program sends them, like a spooler's job.
export class PrinterJob {
  constructor() {
    this.chunks = [];
    this.length = 0;
  }

  add(bytes) {
    this.chunks.push(bytes.slice());
    this.length += bytes.length;
  }

  bytes() {
    const all = new Uint8Array(this.length);
    let at = 0;
    for (const chunk of this.chunks) {
      all.set(chunk, at);
      at += chunk.length;
    }
    return all;
  }

  text() { return printerText(this.bytes()); }
}
