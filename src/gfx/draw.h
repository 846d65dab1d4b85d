// draw.h: the drawing layer over the display page: fonts, text cursor and colours, strings,
// shapes, pictures and the soft-key bar. Everything draws at once through the page's services.
#pragma once

#include <cstdint>

struct DrawState {
  int font = 2;
  int fontHeight = 11;
  int32_t cursorX = 0, cursorY = 0;
  int32_t foreground = 0, background = 15;
};
const DrawState& CurrentDrawState();
void RestoreDrawState(const DrawState& state);

// Colour maps: glyphs, drawing-colour shapes (the D variants) and 4-bit pictures.
extern const int32_t kTextColourMap[16];
extern const int32_t kDrawColourMap[16];
extern const int32_t kPictureColourMap[16];

// Text.
void SelectFont(int n);
void SetCursor(int32_t x, int32_t y);
int32_t CursorX();
int32_t CursorY();
void SetNormalColours();
void SetInverseColours();
void SetGreyColours();
void SetTextColours(int32_t foreground, int32_t background);
int CharWidth(unsigned char c);
// Glyph rows and width of code c in font 0..3 and language column 0..4 (the font table's
// layout), for drawings outside the page.
const uint16_t* FontGlyph(int font, int column, unsigned char c, int* width);
int TextWidth(const char* s);
void DrawChar(unsigned char c);
void DrawString(const char* s);
void DrawStringRight(const char* s);
void DrawStringCentred(const char* s);
int PrintFormatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Blanks a text field of `width` pixels by `rows` lines of the font at (x, y) to the text
// background. Fields are blanked by their width, never with blanks: a blank is narrower than
// the digit or letter cell it would have to cover.
void ClearTextField(int32_t x, int32_t y, int32_t width, int rows = 1);

// Shapes.
void ClearScreen();
// How many times the display has been cleared since program start.
uint32_t ScreenClears();
void FillRectColour(int32_t x, int32_t y, int32_t w, int32_t h, int32_t colour);
void InvertRect(int32_t x, int32_t y, int32_t w, int32_t h);
void HLine(int32_t x, int32_t y, int32_t length, int32_t colour);
void VLine(int32_t x, int32_t y, int32_t length, int32_t colour);
void Frame(int32_t x, int32_t y, int32_t w, int32_t h, int32_t colour);
void HLineD(int32_t x, int32_t y, int32_t length, int32_t drawColour);
void VLineD(int32_t x, int32_t y, int32_t length, int32_t drawColour);
void FrameD(int32_t x, int32_t y, int32_t w, int32_t h, int32_t drawColour);
void FillRectD(int32_t x, int32_t y, int32_t w, int32_t h, int32_t drawColour);

// Pictures.
void DrawPicture(uint32_t id, int32_t x, int32_t y);
void DrawPictureAtColumn(uint32_t id, int32_t column, int32_t y);
// Decodes picture data (header and run-length coded rows) at (x, y).
void DrawPictureData(const uint8_t* data, uint32_t size, int32_t x, int32_t y);

// Soft-key bar.
struct SoftKeyArea {
  int32_t x, y, width, height;
};
// Where box k (1..4) of the soft-key bar lies on the page; an empty area for other k.
SoftKeyArea SoftKeyBoxArea(int k);
void DrawSoftKeyBox(int k);
void ClearSoftKeys();
void DrawSoftKeyLabel(int k, const char* s);

// The text trace: a sink that sees every glyph drawn and every ClearScreen (the headless
// runner's `text` and `expect` commands).
struct TextTraceSink {
  virtual void OnGlyph(int32_t x, int32_t y, int font, int32_t foreground, int32_t background,
                       unsigned char code, int language, int width) = 0;
  virtual void OnClearScreen() = 0;
  virtual ~TextTraceSink() = default;
};
void SetTextTraceSink(TextTraceSink* sink);
TextTraceSink* CurrentTextTraceSink();
// Runs at the end of every ClearScreen (the status bar draws itself there); set by the
// program's wiring, which the drawing does not know.
void SetClearScreenHook(void (*hook)());
