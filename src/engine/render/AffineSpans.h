#pragma once
// Private to the renderer: the inner loop of the headless canvas, one row of a picture drawn
// through an affine map with bilinear taps. A plain loop is the reference; SSE2 (every
// x86-64) and AVX2 (chosen when the processor has it) loops give the very same pixels,
// several at a time.
#include <cstdint>

namespace engine {

// One run of pixels: pixel i samples at (U + i*Du, V + i*Dv), 16.16 with texel centres on
// whole numbers. Its taps (x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1) are each clamped
// to the texels [TexelX0, TexelX1] x [TexelY0, TexelY1], so a tap never leaves the region.
struct SpanRun {
    const uint32_t* Pixels = nullptr;  // the picture: ARGB8888, straight alpha ...
    bool PremultipliedPixels = false;  // ... or premultiplied (PictureMaps): the same pixels drawn
    int Pitch = 0;                     // in pixels
    // Null, or the picture's flat squares (PictureMaps, same pitch): a group of pixels whose
    // taps all lie in one such square is that texel, however its taps fall.
    const uint8_t* FlatSquares = nullptr;
    uint32_t* Row = nullptr;           // the first target pixel of the run
    int Count = 0;
    int32_t U = 0, V = 0, Du = 0, Dv = 0;
    int TexelX0 = 0, TexelY0 = 0, TexelX1 = 0, TexelY1 = 0;
    const uint32_t* Tint = nullptr;    // premultiplied r, g, b, a in 0..256, colours <= alpha
    bool Tinted = false, Additive = false;
    bool PremultipliedTarget = false;  // additive steps also add alpha
};

// One row of a batch: where it starts in the target, its length and its first pixel's tap
// position; everything else comes from the batch's SpanRun.
struct SpanRow {
    uint32_t* Row = nullptr;
    int Count = 0;
    int32_t U = 0, V = 0;
    // Pixels of the target row after the run that no other thread touches meanwhile: a loop
    // may read them and write them back as they were.
    int Room = 0;
};

class AffineSpans {
public:
    enum class Kernel : uint8_t { Scalar, Sse2, Avx2 };

    // Draws the run with the kernel in use.
    static void Draw(const SpanRun& run);
    // Draws `count` rows that share everything of `shared` but its Row, Count, U and V: the
    // pixels of one Draw per row, with the loop's set-up done once for them all.
    static void DrawRows(const SpanRun& shared, const SpanRow* rows, int count);
    // The fastest kernel this processor runs.
    static Kernel Best();
    // The kernel in use (Best() unless a test asked for another).
    static Kernel Current();
    // Uses `kernel`, or Best() if the processor cannot run it; returns the one now in use.
    // Not to be called while a frame is being drawn.
    static Kernel Use(Kernel kernel);
    static const char* Name(Kernel kernel);

    // Largest texel coordinate and pitch the vector kernels take (their tap addresses are
    // formed from 16-bit halves); larger pictures take the plain loop, and so do runs whose
    // positions leave 32 bits.
    static constexpr int MAX_VECTOR_SIDE = 32767;
};

}  // namespace engine
