/*
 * Encodes an image in memory as BMP, JPEG, PNG or TIFF, into the caller's buffer or into a vector.
 * CheckEncodeRequest has to accept a request before EncodeImage gets it, because the encoders use
 * the method as a table index and rely on the size limits without testing them again. EncodeImage
 * lets Prepare bring the source into one of four sample layouts and hands the result to the
 * encoder of the file type. Scratch pixels and the JPEG compressor belong to the calling thread,
 * so threads do not share them. When the buffer is too small, the needed length is still reported.
 */
#include "imaging/image_encoding.h"

#include <png.h>
#include <tiffio.h>
#include <turbojpeg.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include "QuorixSDK.h"
#include "QuorixSimStatus.h"

namespace sim {
namespace {

// ---- The image an encoder gets -------------------------------------------------------------------

enum class Samples : uint8_t { kGray8, kGray16, kRgb8, kBgr8 };  // kGray16: little-endian

// The calling thread's buffer for converted or unpacked sources: it only grows, and a frame of the
// same size as the last one reuses it as it is, so a stream of saves neither allocates nor clears.
std::vector<uint8_t>& ThreadStorage(size_t bytes) {
    thread_local std::vector<uint8_t> storage;
    // Growing may move the storage, so a pointer taken from an earlier call on the same thread
    // must not be used after this one.
    if (storage.size() < bytes) storage.resize(bytes);
    return storage;
}

// A view that owns nothing: the pixels lie either in the request's data or in the thread's
// storage, and stay valid only as long as those are left alone.
struct Prepared {
    const uint8_t* pixels = nullptr;  // rows without padding
    Samples samples = Samples::kGray8;
};

size_t BytesPerPixel(Samples samples) {
    switch (samples) {
        case Samples::kGray8: return 1;
        case Samples::kGray16: return 2;
        default: return 3;
    }
}

// Brings a checked request into one of the four sample layouts; `keep16` for the formats that
// store 16-bit grey.
int32_t Prepare(const EncodeRequest& r, bool keep16, Prepared& out) {
    PixelFormatInfo format{};
    // The result is not tested, because CheckEncodeRequest refuses formats that cannot be
    // described.
    DescribePixelFormat(r.pixelType, &format);
    const size_t pixels = static_cast<size_t>(r.width) * r.height;
    auto convert = [&](uint32_t to, Samples samples) {
        // The storage may be larger than this image needs, so its size says nothing about the
        // image.
        uint8_t* storage = ThreadStorage(static_cast<size_t>(ImageBytes(to, r.width, r.height))).data();
        out.samples = samples;
        out.pixels = storage;
        return ConvertImage(r.data, r.pixelType, r.width, r.height, storage, to, r.options);
    };
    switch (format.family) {
        case PixelFamily::kMono:
            if (format.bits == 8) {
                // Layouts an encoder can read directly are borrowed from the request without a
                // copy.
                out.pixels = r.data;
                out.samples = Samples::kGray8;
                return QXSIM_OK;
            }
            // BMP and JPEG get deeper grey reduced to 8 bits.
            if (!keep16) return convert(QX_GVSP_PIX_MONO8, Samples::kGray8);
            out.samples = Samples::kGray16;
            if (format.bytesPerPixel == 2) {
                // Samples keep their values and are not stretched to the 16-bit range: a 12-bit
                // white of 4095 is stored as 4095.
                out.pixels = r.data;  // 16-bit little-endian containers already
                return QXSIM_OK;
            }
            {
                uint8_t* storage = ThreadStorage(2 * pixels).data();
                std::vector<uint16_t> samples(pixels);
                UnpackSamples(r.data, r.pixelType, pixels, samples.data());
                for (size_t i = 0; i < pixels; ++i) {
                    // Writing the low byte first gives the little-endian layout on any host:
                    // 0x0ABC becomes BC 0A.
                    storage[2 * i] = static_cast<uint8_t>(samples[i]);
                    storage[2 * i + 1] = static_cast<uint8_t>(samples[i] >> 8);
                }
                out.pixels = storage;
            }
            return QXSIM_OK;
        case PixelFamily::kColour:
            // The two three-byte layouts pass unchanged, since each encoder handles either channel
            // order; other colour formats are converted to RGB8 first.
            if (r.pixelType == QX_GVSP_PIX_RGB8_PACKED || r.pixelType == QX_GVSP_PIX_BGR8_PACKED) {
                out.pixels = r.data;
                out.samples = r.pixelType == QX_GVSP_PIX_RGB8_PACKED ? Samples::kRgb8 : Samples::kBgr8;
                return QXSIM_OK;
            }
            return convert(QX_GVSP_PIX_RGB8_PACKED, Samples::kRgb8);
        case PixelFamily::kBayer:
        case PixelFamily::kYuv:
            return convert(QX_GVSP_PIX_RGB8_PACKED, Samples::kRgb8);
    }
    return QXSIM_E_NOT_SUPPORTED;
}

// Where the encoded bytes go.
struct Output {
    // When the vector `file` is set, it receives the bytes and the target and its capacity are
    // ignored.
    uint8_t* target;
    uint64_t capacity;
    uint64_t length = 0;
    std::vector<uint8_t>* file;
};

int32_t Deliver(const uint8_t* bytes, uint64_t count, Output& out) {
    // Set before the capacity test, so that a caller whose buffer is too small learns the size it
    // needs. A null target therefore works as a size query.
    out.length = count;
    if (out.file != nullptr) {
        out.file->assign(bytes, bytes + count);
        return QXSIM_OK;
    }
    if (out.target == nullptr || out.capacity < count) return QXSIM_E_BUFFER_TOO_SMALL;
    std::memcpy(out.target, bytes, count);
    return QXSIM_OK;
}

// ---- BMP ---------------------------------------------------------------------------------------------

constexpr uint64_t kBmpHeaders = 14 + 40;
// One four-byte entry for each of the 256 grey levels.
constexpr uint64_t kBmpPalette = 256 * 4;

// Adding 3 and clearing the two low bits rounds up to a multiple of 4: a colour row of 5 pixels
// has 15 bytes and takes 16, a grey one takes 8.
uint64_t BmpRowBytes(uint32_t width, bool grey) { return ((grey ? 1ull : 3ull) * width + 3) & ~3ull; }

uint64_t BmpFileBytes(uint32_t width, uint32_t height, bool grey) {
    // Example: a grey image of 5 x 2 takes 54 + 1024 + 2 * 8 = 1094 bytes.
    return kBmpHeaders + (grey ? kBmpPalette : 0) + BmpRowBytes(width, grey) * height;
}

// Writing single bytes gives little-endian fields on any host and works at unaligned places such
// as offset 2 of the file header.
void Put16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
    // Put16 drops the upper half by itself. The value 1094 is written as 46 04 00 00 in
    // hexadecimal.
    Put16(p, v);
    Put16(p + 2, v >> 16);
}

// A bottom-up bitmap, rows padded to 4 bytes: 8-bit with a grey palette, or 24-bit BGR. Its size
// is known before it is written, so it goes straight into the caller's buffer.
int32_t EncodeBmp(const Prepared& image, uint32_t width, uint32_t height, Output& out) {
    // 16-bit grey does not reach this encoder, because EncodeImage asks Prepare to keep it only
    // for PNG and TIFF.
    const bool grey = image.samples == Samples::kGray8;
    const uint64_t total = BmpFileBytes(width, height, grey);
    std::vector<uint8_t> own;
    uint8_t* file = nullptr;
    out.length = total;
    if (out.file != nullptr) {
        out.file->resize(total);
        file = out.file->data();
    } else if (out.target != nullptr && out.capacity >= total) {
        file = out.target;
    } else {
        return QXSIM_E_BUFFER_TOO_SMALL;
    }
    const uint64_t offset = kBmpHeaders + (grey ? kBmpPalette : 0);
    const uint64_t rowBytes = BmpRowBytes(width, grey);
    // Fields not written below stay zero, among them the reserved ones, the compression field (0
    // means uncompressed) and the fourth byte of each palette entry. The buffer may hold old data,
    // so the clearing is needed.
    std::memset(file, 0, offset);
    file[0] = 'B';
    file[1] = 'M';
    // The narrowing loses nothing, because CheckEncodeRequest keeps the file below 4 GiB.
    Put32(file + 2, static_cast<uint32_t>(total));
    Put32(file + 10, static_cast<uint32_t>(offset));
    uint8_t* info = file + 14;
    Put32(info, 40);
    Put32(info + 4, width);
    Put32(info + 8, height);  // positive: bottom-up
    Put16(info + 12, 1);
    Put16(info + 14, grey ? 8 : 24);
    Put32(info + 20, static_cast<uint32_t>(rowBytes * height));
    Put32(info + 24, 2835);  // 72 dpi
    Put32(info + 28, 2835);
    if (grey) {
        Put32(info + 32, 256);
        for (uint32_t i = 0; i < 256; ++i) {
            uint8_t* entry = file + kBmpHeaders + 4 * i;
            // Entry i is grey level i, so the pixels can be copied as palette indices without
            // change.
            entry[0] = entry[1] = entry[2] = static_cast<uint8_t>(i);
        }
    }
    const size_t sourceRow = BytesPerPixel(image.samples) * width;
    for (uint32_t y = 0; y < height; ++y) {
        // The first row in the file is the last row of the image.
        const uint8_t* s = image.pixels + static_cast<size_t>(height - 1 - y) * sourceRow;
        uint8_t* d = file + offset + y * rowBytes;
        // BMP stores blue first, so only RGB rows need the swap; BGR and grey rows are copied
        // whole.
        if (image.samples == Samples::kRgb8) {
            for (uint32_t x = 0; x < width; ++x) {
                d[3 * x] = s[3 * x + 2];
                d[3 * x + 1] = s[3 * x + 1];
                d[3 * x + 2] = s[3 * x];
            }
        } else {
            std::memcpy(d, s, sourceRow);
        }
        // Clears the 0 to 3 padding bytes, which would otherwise keep whatever the buffer held
        // before.
        std::memset(d + sourceRow, 0, rowBytes - sourceRow);
    }
    return QXSIM_OK;
}

// ---- JPEG (TurboJPEG) ----------------------------------------------------------------------------

// One compressor per thread, made on first use and destroyed with the thread.
class Compressor {
public:
    ~Compressor() {
        if (handle_ != nullptr) tjDestroy(handle_);
    }
    tjhandle get() {
        // A failed creation leaves the handle null, so the next call on this thread tries again.
        if (handle_ == nullptr) handle_ = tjInitCompress();
        return handle_;
    }

private:
    tjhandle handle_ = nullptr;
};

// Grey has no chroma to subsample. For colour, methods 0, 1 and 2 select 4:2:0, 4:2:2 and 4:4:4;
// CheckEncodeRequest keeps the index within the table.
int JpegSubsampling(Samples samples, uint32_t method) {
    if (samples == Samples::kGray8) return TJSAMP_GRAY;
    static const int kByMethod[] = {TJSAMP_420, TJSAMP_422, TJSAMP_444};
    return kByMethod[method];
}

// Straight into the caller's buffer when it holds TurboJPEG's worst case for the image; otherwise
// into TurboJPEG's own buffer, copied when it fits.
int32_t EncodeJpeg(const Prepared& image, uint32_t width, uint32_t height, const EncodeRequest& r, Output& out) {
    thread_local Compressor compressor;
    tjhandle handle = compressor.get();
    if (handle == nullptr) return QXSIM_E_RESOURCE;
    const int format = image.samples == Samples::kGray8 ? TJPF_GRAY : image.samples == Samples::kRgb8 ? TJPF_RGB : TJPF_BGR;
    const int subsampling = JpegSubsampling(image.samples, r.method);
    const unsigned long worst = tjBufSize(static_cast<int>(width), static_cast<int>(height), subsampling);
    const int pitch = static_cast<int>(BytesPerPixel(image.samples) * width);
    // tjBufSize reports an error as -1, which is the largest unsigned long, so that value is
    // excluded by name. Direct output needs the full worst case because TurboJPEG is told below
    // not to replace the buffer.
    if (out.file == nullptr && out.target != nullptr && worst != static_cast<unsigned long>(-1) && out.capacity >= worst) {
        unsigned char* buffer = out.target;
        // Goes in as the room available and comes back as the length of the JPEG.
        unsigned long size = static_cast<unsigned long>(out.capacity);
        if (tjCompress2(handle, image.pixels, static_cast<int>(width), pitch, static_cast<int>(height), format, &buffer,
                        &size, subsampling, static_cast<int>(r.jpegQuality), TJFLAG_NOREALLOC) != 0) {
            return QXSIM_E_UNKNOWN;
        }
        out.length = size;
        return QXSIM_OK;
    }
    // A null buffer makes TurboJPEG allocate one, which then has to be released with tjFree on
    // every path out of this function.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (tjCompress2(handle, image.pixels, static_cast<int>(width), pitch, static_cast<int>(height), format, &buffer,
                    &size, subsampling, static_cast<int>(r.jpegQuality), 0) != 0) {
        tjFree(buffer);
        return QXSIM_E_UNKNOWN;
    }
    // Preset for the case that the copy runs out of memory. The exception is caught here and not
    // left to EncodeImage, because tjFree still has to run.
    int32_t status = QXSIM_E_RESOURCE;
    try {
        status = Deliver(buffer, size, out);
    } catch (const std::bad_alloc&) {
    }
    tjFree(buffer);
    return status;
}

// ---- PNG (libpng) ------------------------------------------------------------------------------------

struct PngSink {
    // Borrowed from EncodePng; the encoded bytes are appended to it.
    std::vector<uint8_t>* bytes;
    bool failed;
};

void PngWrite(png_structp png, png_bytep data, png_size_t count) {
    PngSink* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    // After a failed append later data is dropped, so the vector never continues with a gap in it.
    if (sink->failed) return;
    try {
        sink->bytes->insert(sink->bytes->end(), data, data + count);
    } catch (const std::bad_alloc&) {
        sink->failed = true;  // reported after the encoder returns; no jump out of a handler
    }
}
// The vector holds everything already, so there is nothing to flush.
void PngFlush(png_structp) {}
// libpng requires that an error handler does not return. This one jumps back to the setjmp in
// WritePng, and the message is dropped.
[[noreturn]] void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

// Only plain data lives in this frame, so the encoder's longjmp on an error skips no destructor.
bool WritePng(const Prepared& image, uint32_t width, uint32_t height, int level, PngSink* sink) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 when first called and nonzero when PngError jumps back, so one branch
    // cleans up after both kinds of failure. Both pointers are set before it and stay unchanged
    // until the final destroy, so they still hold after a jump. Without an info structure the left
    // operand skips setjmp.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
        return false;
    }
    // libpng by default refuses more than a million pixels in either direction; this raises the
    // limits to the bound CheckEncodeRequest uses.
    png_set_user_limits(png, 0x7FFFFFFFu, 0x7FFFFFFFu);
    png_set_write_fn(png, sink, PngWrite, PngFlush);
    png_set_compression_level(png, level);
    const bool grey = image.samples == Samples::kGray8 || image.samples == Samples::kGray16;
    png_set_IHDR(png, info, width, height, image.samples == Samples::kGray16 ? 16 : 8,
                 grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Transformations are set after the header is written and before the first row. They work on
    // libpng's own copy of a row, so the source pixels do not change.
    if (image.samples == Samples::kGray16) png_set_swap(png);  // PNG stores big-endian samples
    if (image.samples == Samples::kBgr8) png_set_bgr(png);
    const size_t rowBytes = BytesPerPixel(image.samples) * width;
    for (uint32_t y = 0; y < height; ++y) {
        png_write_row(png, const_cast<png_bytep>(image.pixels + static_cast<size_t>(y) * rowBytes));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

int32_t EncodePng(const Prepared& image, uint32_t width, uint32_t height, const EncodeRequest& r, Output& out) {
    std::vector<uint8_t> local;
    // Encodes straight into the caller's vector when there is one, which saves a copy; its old
    // contents are discarded.
    std::vector<uint8_t>& bytes = out.file != nullptr ? *out.file : local;
    bytes.clear();
    PngSink sink{&bytes, false};
    // Method 0 stands for level 6 and not for storing without compression; 1 to 9 are passed on as
    // levels.
    const int level = r.method == 0 ? 6 : static_cast<int>(r.method);
    if (!WritePng(image, width, height, level, &sink)) return sink.failed ? QXSIM_E_RESOURCE : QXSIM_E_UNKNOWN;
    // Tested after a success as well, because PngWrite hides the failed append from libpng, which
    // then runs to its normal end.
    if (sink.failed) return QXSIM_E_RESOURCE;
    if (out.file != nullptr) {
        out.length = bytes.size();
        return QXSIM_OK;
    }
    return Deliver(bytes.data(), bytes.size(), out);
}

// ---- TIFF (libtiff) ----------------------------------------------------------------------------------

// libtiff writes through these callbacks into a growing vector.
struct TiffStream {
    std::vector<uint8_t>* bytes;
    // Byte offset of the next read or write; TiffSeek may place it beyond the end.
    uint64_t position;
    bool failed;
};

tsize_t TiffRead(thandle_t h, tdata_t buffer, tsize_t count) {
    TiffStream* s = static_cast<TiffStream*>(h);
    if (s->position >= s->bytes->size()) return 0;
    const uint64_t available = s->bytes->size() - s->position;
    // A read near the end is cut short: asking for 10 bytes with 4 left returns 4.
    const uint64_t n = static_cast<uint64_t>(count) < available ? static_cast<uint64_t>(count) : available;
    std::memcpy(buffer, s->bytes->data() + s->position, n);
    s->position += n;
    return static_cast<tsize_t>(n);
}
tsize_t TiffWrite(thandle_t h, tdata_t buffer, tsize_t count) {
    TiffStream* s = static_cast<TiffStream*>(h);
    try {
        // Grows only when the write passes the end. Four bytes written at position 4 of a 100-byte
        // file overwrite in place and leave 100 bytes, while a write beyond the end fills the gap
        // with zeros.
        if (s->bytes->size() < s->position + count) s->bytes->resize(s->position + count);
    } catch (const std::bad_alloc&) {
        // The exception must not travel through libtiff's C code. Returning 0 reports the failure
        // there, and the flag lets EncodeTiff tell it from other errors.
        s->failed = true;
        return 0;
    }
    std::memcpy(s->bytes->data() + s->position, buffer, static_cast<size_t>(count));
    s->position += count;
    return count;
}
toff_t TiffSeek(thandle_t h, toff_t offset, int whence) {
    TiffStream* s = static_cast<TiffStream*>(h);
    // An origin that is neither the current position nor the end counts from the start.
    const uint64_t base = whence == SEEK_CUR ? s->position : whence == SEEK_END ? s->bytes->size() : 0;
    s->position = base + offset;
    return s->position;
}
// The vector belongs to EncodeTiff or its caller and outlives the TIFF handle, so nothing is
// released here.
int TiffClose(thandle_t) { return 0; }
toff_t TiffSize(thandle_t h) { return static_cast<TiffStream*>(h)->bytes->size(); }
// Returning 0 says that the stream cannot be mapped, so libtiff falls back to the read callback.
int TiffMap(thandle_t, tdata_t*, toff_t*) { return 0; }
void TiffUnmap(thandle_t, tdata_t, toff_t) {}

int32_t EncodeTiff(const Prepared& image, uint32_t width, uint32_t height, const EncodeRequest& r, Output& out) {
    std::vector<uint8_t> local;
    std::vector<uint8_t>& bytes = out.file != nullptr ? *out.file : local;
    bytes.clear();
    TiffStream stream{&bytes, 0, false};
    // Mode "w" writes classic TIFF with 32-bit offsets, hence the size limit in
    // CheckEncodeRequest. The name does not refer to a file.
    TIFF* tiff = TIFFClientOpen("memory", "w", &stream, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize, TiffMap,
                                TiffUnmap);
    if (tiff == nullptr) return QXSIM_E_RESOURCE;
    const bool grey = image.samples == Samples::kGray8 || image.samples == Samples::kGray16;
    // Indexed by the method, which CheckEncodeRequest limits to 0 to 2.
    static const uint16_t kCompression[] = {COMPRESSION_NONE, COMPRESSION_LZW, COMPRESSION_ADOBE_DEFLATE};
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, image.samples == Samples::kGray16 ? 16 : 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, grey ? 1 : 3);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, grey ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, kCompression[r.method]);
    // The default strip size is worked out from the bytes in a row, so the width, sample depth and
    // channel fields must be set before it.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    const size_t rowBytes = BytesPerPixel(image.samples) * width;
    std::vector<uint8_t> row;
    bool ok = true;
    try {
        // Caught here so that TIFFClose below still runs and frees the handle.
        row.resize(rowBytes);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    for (uint32_t y = 0; ok && y < height; ++y) {
        const uint8_t* s = image.pixels + static_cast<size_t>(y) * rowBytes;
        // The file is declared as RGB, so BGR rows are swapped on the way.
        if (image.samples == Samples::kBgr8) {
            for (uint32_t x = 0; x < width; ++x) {
                row[3 * x] = s[3 * x + 2];
                row[3 * x + 1] = s[3 * x + 1];
                row[3 * x + 2] = s[3 * x];
            }
        } else {
            std::memcpy(row.data(), s, rowBytes);  // libtiff may encode the row in place
        }
        ok = TIFFWriteScanline(tiff, row.data(), y, 0) == 1;
    }
    // This may still write through the stream, so the bytes are complete, and the failure flag
    // final, only after it.
    TIFFClose(tiff);  // writes the directory
    // Tested before `ok`, because running out of memory in the stream can also make a row fail and
    // would then be reported as an unknown error.
    if (stream.failed) return QXSIM_E_RESOURCE;
    if (!ok) return QXSIM_E_UNKNOWN;
    if (out.file != nullptr) {
        out.length = bytes.size();
        return QXSIM_OK;
    }
    return Deliver(bytes.data(), bytes.size(), out);
}

// Largest file BMP and classic TIFF can address, with room for headers.
constexpr uint64_t kMaxFileBytes = 0xFFFFFFFFull - (1u << 20);

// Size of the samples as Prepare lays them out for TIFF: a 12-bit grey image of 1000 x 1000 counts
// 2,000,000 bytes, a Bayer one 3,000,000 because it becomes RGB.
uint64_t UncompressedBytes(const EncodeRequest& r) {
    PixelFormatInfo format{};
    DescribePixelFormat(r.pixelType, &format);
    const uint64_t pixels = static_cast<uint64_t>(r.width) * r.height;
    if (format.family == PixelFamily::kMono) return pixels * (format.bits > 8 ? 2 : 1);
    return pixels * 3;
}

}  // namespace

int32_t CheckEncodeRequest(const EncodeRequest& r) {
    if (r.width == 0 || r.height == 0) return QXSIM_E_PARAMETER;
    if (r.fileFormat < QX_SAVE_IMAGE_TYPE_BMP || r.fileFormat > QX_SAVE_IMAGE_TYPE_TIFF) return QXSIM_E_NOT_SUPPORTED;
    PixelFormatInfo format{};
    if (!DescribePixelFormat(r.pixelType, &format) || !WidthFits(r.pixelType, r.width)) return QXSIM_E_NOT_SUPPORTED;
    // Extra data after the image is accepted. ImageBytes saturates instead of wrapping, so huge
    // dimensions cannot pass as a small size.
    if (r.dataLen < ImageBytes(r.pixelType, r.width, r.height)) return QXSIM_E_PARAMETER;
    switch (r.fileFormat) {
        case QX_SAVE_IMAGE_TYPE_BMP:
            // The dimensions are limited first, which keeps the file size below 2^64 in the
            // calculation that follows. BMP stores both as signed 32-bit values.
            if (r.width > 0x7FFFFFFFu || r.height > 0x7FFFFFFFu ||
                BmpFileBytes(r.width, r.height, format.family == PixelFamily::kMono) > kMaxFileBytes) {
                return QXSIM_E_NOT_SUPPORTED;
            }
            return QXSIM_OK;
        case QX_SAVE_IMAGE_TYPE_JPEG:
            // A method above 2 would index past the subsampling table.
            if (r.jpegQuality < 1 || r.jpegQuality > 100 || r.method > 2) return QXSIM_E_PARAMETER;
            // JPEG stores width and height in 16 bits.
            return r.width > 65535 || r.height > 65535 ? QXSIM_E_NOT_SUPPORTED : QXSIM_OK;
        case QX_SAVE_IMAGE_TYPE_PNG:
            if (r.method > 9) return QXSIM_E_PARAMETER;
            // PNG limits each dimension to 2^31 - 1.
            return r.width > 0x7FFFFFFFu || r.height > 0x7FFFFFFFu ? QXSIM_E_NOT_SUPPORTED : QXSIM_OK;
        default:
            if (r.method > 2) return QXSIM_E_PARAMETER;
            // The limit applies to the uncompressed size whatever the method, since the compressed
            // size is not known yet.
            return UncompressedBytes(r) > kMaxFileBytes ? QXSIM_E_NOT_SUPPORTED : QXSIM_OK;
    }
}

// Needs a request that CheckEncodeRequest has accepted. Running out of memory during preparation
// or encoding comes back as a status and not as an exception.
int32_t EncodeImage(const EncodeRequest& r, uint8_t* target, uint64_t capacity, uint64_t& length,
                    std::vector<uint8_t>* file) {
    try {
        Prepared image;
        const bool keep16 = r.fileFormat == QX_SAVE_IMAGE_TYPE_PNG || r.fileFormat == QX_SAVE_IMAGE_TYPE_TIFF;
        int32_t status = Prepare(r, keep16, image);
        if (status != QXSIM_OK) return status;
        Output out{target, capacity, 0, file};
        switch (r.fileFormat) {
            case QX_SAVE_IMAGE_TYPE_BMP: status = EncodeBmp(image, r.width, r.height, out); break;
            case QX_SAVE_IMAGE_TYPE_JPEG: status = EncodeJpeg(image, r.width, r.height, r, out); break;
            case QX_SAVE_IMAGE_TYPE_PNG: status = EncodePng(image, r.width, r.height, r, out); break;
            default: status = EncodeTiff(image, r.width, r.height, r, out); break;
        }
        // On other failures the caller's length keeps its old value.
        if (status == QXSIM_OK || status == QXSIM_E_BUFFER_TOO_SMALL) length = out.length;
        return status;
    } catch (const std::bad_alloc&) {
        return QXSIM_E_RESOURCE;
    }
}

}  // namespace sim
