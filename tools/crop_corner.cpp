// Cuts the top-left corner out of a JPEG without decoding it again: the corner's DCT blocks are
// copied as they are, so that it decodes to the same pixels as the same part of the whole
// picture, apart from the last column and row, whose colour is smoothed with neighbours the
// corner no longer has. The program shows its first frame of the world from this corner: it is
// a fifth of the bytes that whole rows would be.
//
//   halvenna-crop-corner IN.jpg OUT.jpg WIDTH HEIGHT    (multiples of 16)

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

int main(int argc, char *argv[])
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: halvenna-crop-corner IN.jpg OUT.jpg WIDTH HEIGHT\n");
        return 2;
    }
    const long width = std::strtol(argv[3], nullptr, 10);
    const long height = std::strtol(argv[4], nullptr, 10);
    if (width <= 0 || height <= 0 || width % 16 != 0 || height % 16 != 0) {
        std::fprintf(stderr, "halvenna-crop-corner: the corner must be whole 16-pixel blocks\n");
        return 2;
    }
    std::FILE *in = std::fopen(argv[1], "rb");
    if (!in) {
        std::perror(argv[1]);
        return 1;
    }
    jpeg_decompress_struct src{};
    jpeg_error_mgr srcError{};
    src.err = jpeg_std_error(&srcError); // a fatal error ends the program with its message
    jpeg_create_decompress(&src);
    jpeg_stdio_src(&src, in);
    jpeg_read_header(&src, TRUE);
    if (JDIMENSION(width) > src.image_width || JDIMENSION(height) > src.image_height) {
        std::fprintf(stderr, "halvenna-crop-corner: %s is smaller than the corner\n", argv[1]);
        return 1;
    }
    jvirt_barray_ptr *coefficients = jpeg_read_coefficients(&src);

    std::FILE *out = std::fopen(argv[2], "wb");
    if (!out) {
        std::perror(argv[2]);
        return 1;
    }
    jpeg_compress_struct dst{};
    jpeg_error_mgr dstError{};
    dst.err = jpeg_std_error(&dstError);
    jpeg_create_compress(&dst);
    jpeg_stdio_dest(&dst, out);
    jpeg_copy_critical_parameters(&src, &dst);
    // A corner at the origin needs no blocks moved: the writer reads the blocks of its own,
    // smaller size from the top-left of the whole picture's arrays.
    dst.image_width = JDIMENSION(width);
    dst.image_height = JDIMENSION(height);
    dst.optimize_coding = TRUE;
    jpeg_write_coefficients(&dst, coefficients);
    jpeg_finish_compress(&dst);
    jpeg_destroy_compress(&dst);
    jpeg_finish_decompress(&src);
    jpeg_destroy_decompress(&src);
    std::fclose(in);
    if (std::fclose(out) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
