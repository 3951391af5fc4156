// A picture as the service may send it for the daily sentence or the avatar: whatever its
// header announces, a decoded image never passes the cap it was decoded under. A small cap
// beside the real one lets short inputs reach the limit.
#include "foundation/ImageDecode.h"
#include "fuzz/FuzzSupport.h"

namespace {
constexpr qint64 kSmallCap = 64 * 64;

void checkWithin(const QByteArray& picture, qint64 cap) {
    const QImage image = ImageDecode::decode(picture, cap);
    FUZZ_CHECK(image.isNull() || qint64(image.width()) * image.height() <= cap,
               QStringLiteral("%1 x %2 under a cap of %3").arg(image.width()).arg(image.height()).arg(cap));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::start();
    const QByteArray picture(reinterpret_cast<const char*>(data), static_cast<int>(size));
    checkWithin(picture, kSmallCap);
    checkWithin(picture, ImageDecode::kMaxPixels);
    return 0;
}
