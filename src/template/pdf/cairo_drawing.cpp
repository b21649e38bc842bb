#include "template/pdf/cairo_drawing.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <utility>

#include "template/pdf/drawing_caches.h"

namespace canopex::templates {

namespace {

constexpr double pointsPerMm = 72 / 25.4;

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

struct CairoPdfDrawing::Cairo {
  std::string title;
  std::string bytes;
  Surface surface{nullptr, cairo_surface_destroy};
  Context context{nullptr, cairo_destroy};
  double widthMm = 0, heightMm = 0;
  // The parts met so far, by their keys and places, recorded from the second
  // time on; `drawing` is the context drawn on: the page's, or a part's.
  std::map<std::string, Surface, std::less<>> parts;
  cairo_t* drawing = nullptr;
  cairo_t* cr() const { return drawing; }
};

CairoPdfDrawing::CairoPdfDrawing(std::string title) : cairo_(std::make_unique<Cairo>()) {
  cairo_->title = std::move(title);
}

CairoPdfDrawing::~CairoPdfDrawing() = default;

void CairoPdfDrawing::beginPage(double widthMm, double heightMm) {
  Cairo& c = *cairo_;
  if (!c.surface) {
    // The surface takes the first page's size; the context's unit is a millimetre.
    c.surface.reset(cairo_pdf_surface_create_for_stream(appendBytes, &c.bytes,
                                                        widthMm * pointsPerMm,
                                                        heightMm * pointsPerMm));
    cairo_pdf_surface_set_metadata(c.surface.get(), CAIRO_PDF_METADATA_TITLE, c.title.c_str());
    cairo_pdf_surface_set_metadata(c.surface.get(), CAIRO_PDF_METADATA_CREATOR, "canopex");
    c.context.reset(cairo_create(c.surface.get()));
    c.drawing = c.context.get();
    cairo_scale(c.cr(), pointsPerMm, pointsPerMm);
    cairo_select_font_face(c.cr(), "monospace", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
  } else if (widthMm != c.widthMm || heightMm != c.heightMm) {
    cairo_pdf_surface_set_size(c.surface.get(), widthMm * pointsPerMm, heightMm * pointsPerMm);
  }
  c.widthMm = widthMm;
  c.heightMm = heightMm;
  // Every page from the same state, whatever the page before left.
  cairo_save(c.cr());
  cairo_set_source_rgb(c.cr(), 0, 0, 0);
  cairo_set_line_width(c.cr(), 0.5);
  cairo_set_dash(c.cr(), nullptr, 0, 0);
  cairo_set_line_join(c.cr(), CAIRO_LINE_JOIN_MITER);
  cairo_set_line_cap(c.cr(), CAIRO_LINE_CAP_BUTT);
}

void CairoPdfDrawing::endPage() {
  cairo_restore(cairo_->cr());
  cairo_show_page(cairo_->cr());
}

void CairoPdfDrawing::save() { cairo_save(cairo_->cr()); }
void CairoPdfDrawing::restore() { cairo_restore(cairo_->cr()); }
void CairoPdfDrawing::translate(double x, double y) { cairo_translate(cairo_->cr(), x, y); }
void CairoPdfDrawing::scale(double factor) { cairo_scale(cairo_->cr(), factor, factor); }

void CairoPdfDrawing::quarterTurn() {
  cairo_matrix_t turn;
  cairo_matrix_init(&turn, 0, 1, -1, 0, 0, 0);
  cairo_transform(cairo_->cr(), &turn);
}

void CairoPdfDrawing::rotate(double degrees) {
  cairo_rotate(cairo_->cr(), degrees * M_PI / 180);
}

void CairoPdfDrawing::clipRectangle(double x, double y, double width, double height) {
  cairo_rectangle(cairo_->cr(), x, y, width, height);
  cairo_clip(cairo_->cr());
}

void CairoPdfDrawing::colour(Colour colour) {
  cairo_set_source_rgb(cairo_->cr(), colour.red, colour.green, colour.blue);
}

void CairoPdfDrawing::lineWidth(double width) { cairo_set_line_width(cairo_->cr(), width); }

void CairoPdfDrawing::dash(const std::vector<double>& lengths) {
  cairo_set_dash(cairo_->cr(), lengths.empty() ? nullptr : lengths.data(),
                 static_cast<int>(lengths.size()), 0);
}

void CairoPdfDrawing::lineJoin(LineJoin join) {
  cairo_set_line_join(cairo_->cr(), join == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                                    : join == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                              : CAIRO_LINE_JOIN_MITER);
}

void CairoPdfDrawing::lineCap(LineCap cap) {
  cairo_set_line_cap(cairo_->cr(), cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                                   : cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                            : CAIRO_LINE_CAP_BUTT);
}

void CairoPdfDrawing::moveTo(double x, double y) { cairo_move_to(cairo_->cr(), x, y); }
void CairoPdfDrawing::lineTo(double x, double y) { cairo_line_to(cairo_->cr(), x, y); }
void CairoPdfDrawing::closePath() { cairo_close_path(cairo_->cr()); }

void CairoPdfDrawing::rectangle(double x, double y, double width, double height) {
  cairo_rectangle(cairo_->cr(), x, y, width, height);
}

void CairoPdfDrawing::circle(double x, double y, double radius) {
  cairo_new_sub_path(cairo_->cr());
  cairo_arc(cairo_->cr(), x, y, radius, 0, 2 * M_PI);
}

void CairoPdfDrawing::stroke() { cairo_stroke(cairo_->cr()); }
void CairoPdfDrawing::fill() { cairo_fill(cairo_->cr()); }

void CairoPdfDrawing::text(double x, double y, double size, std::string_view words) {
  const std::string text(words);
  cairo_set_font_size(cairo_->cr(), size);
  cairo_move_to(cairo_->cr(), x, y);
  cairo_show_text(cairo_->cr(), text.c_str());
}

void CairoPdfDrawing::part(std::string_view key, double x, double y, const Part& draw) {
  Cairo& c = *cairo_;
  // Kept once for each place on the page too, the place as cairo holds
  // coordinates on the page (in 1/256 of a point): recorded through the
  // page's own transformation, its numbers are the page's, rounded as the
  // page rounds them, so that it shows exactly as it would drawn there.
  cairo_matrix_t matrix;
  cairo_get_matrix(c.cr(), &matrix);
  double px = x, py = y;
  cairo_user_to_device(c.cr(), &px, &py);
  std::string place(key);
  for (const double at : {matrix.xx, matrix.yx, matrix.xy, matrix.yy, std::round(px * 256),
                          std::round(py * 256)}) {
    char bits[sizeof at];
    std::memcpy(bits, &at, sizeof at);
    place.append(bits, sizeof bits);
  }
  auto found = c.parts.find(place);
  if (found == c.parts.end()) {
    // The first time, drawn on the page: a part shown once needs no form.
    c.parts.emplace(std::move(place), Surface{nullptr, cairo_surface_destroy});
    cairo_save(c.cr());
    draw(*this, x, y);
    cairo_restore(c.cr());
    return;
  }
  if (!found->second) {
    // Recorded in the page's points and font options (no hinting), from
    // cairo's first state: the page's but for the line width, which the part
    // sets itself. Bounded, by far more than any page: an
    // unbounded recording holds on to its fonts to the end of the process.
    constexpr double reach = 30000;
    const cairo_rectangle_t bounds{-reach, -reach, 2 * reach, 2 * reach};
    Surface recorded(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &bounds),
                     cairo_surface_destroy);
    const Context context(cairo_create(recorded.get()), cairo_destroy);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_surface_get_font_options(c.surface.get(), options);
    cairo_set_font_options(context.get(), options);
    cairo_font_options_destroy(options);
    cairo_set_matrix(context.get(), &matrix);
    cairo_select_font_face(context.get(), "monospace", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_t* page = c.drawing;
    c.drawing = context.get();
    draw(*this, x, y);
    c.drawing = page;
    found->second = std::move(recorded);
  }
  cairo_save(c.cr());
  cairo_identity_matrix(c.cr());
  cairo_set_source_surface(c.cr(), found->second.get(), 0, 0);
  cairo_paint(c.cr());
  cairo_restore(c.cr());
}

TemplateResult<std::string> CairoPdfDrawing::finish() {
  Cairo& c = *cairo_;
  if (!c.surface) return Refusal{"the PDF could not be drawn: it has no pages"};
  c.drawing = nullptr;
  c.context.reset();
  cairo_surface_finish(c.surface.get());
  const cairo_status_t status = cairo_surface_status(c.surface.get());
  c.surface.reset();
  c.parts.clear();
  if (status != CAIRO_STATUS_SUCCESS) {
    return Refusal{std::string("the PDF could not be drawn: ") + cairo_status_to_string(status)};
  }
  return std::move(c.bytes);
}

void releaseDrawingCaches() {
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace canopex::templates
