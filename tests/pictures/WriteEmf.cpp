// Writes an enhanced metafile with libEMF: 60 x 80 pixels, a red left half
// and a blue right half, drawn with rectangles and no outline.
//   write-emf-fixture OUTPUT.emf
#include <libEMF/emf.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    // The frame in hundredths of a millimetre: 60 x 80 pixels at 96 dpi.
    const RECT frame{0, 0, 60 * 2540 / 96, 80 * 2540 / 96};
    HDC dc = CreateEnhMetaFileA(0, argv[1], &frame, "Reelhaus Movies\0test cover\0");
    if (!dc)
        return 1;
    SelectObject(dc, GetStockObject(NULL_PEN));
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(dc, red);
    Rectangle(dc, 0, 0, 31, 81);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(dc, blue);
    Rectangle(dc, 30, 0, 61, 81);
    HENHMETAFILE written = CloseEnhMetaFile(dc);
    DeleteObject(red);
    DeleteObject(blue);
    return written && DeleteEnhMetaFile(written) ? 0 : 1;
}
