/*
 * Wraps one libdeflate decompressor for the object's lifetime, and maps the outcome of each
 * single-call inflate to done, failed or unsure.
 */
#include "zip/ZAWholeInflater.h"

#include <libdeflate.h>
#include <algorithm>
#include <new>

namespace zip {
namespace {

constexpr size_t kMaxTrailingBytes = 3;

} // namespace

TZAWholeInflater::TZAWholeInflater() : FDecompressor(libdeflate_alloc_decompressor()) {
    if (!FDecompressor)
        throw std::bad_alloc();
}

TZAWholeInflater::~TZAWholeInflater() {
    libdeflate_free_decompressor(FDecompressor);
}

TZAWholeInflater::TResult TZAWholeInflater::Inflate(const uint8_t* data, size_t size, uint64_t declaredSize,
                                                    TZAByteBuffer& content, size_t& produced) {
    // Never a null buffer, also for an empty item.
    uint8_t* const out = content.Reserve(std::max<size_t>(size_t(declaredSize), 1));
    size_t consumed = 0;
    produced = 0;
    switch (libdeflate_deflate_decompress_ex(FDecompressor, data, size, out, size_t(declaredSize),
                                             &consumed, &produced)) {
    case LIBDEFLATE_SUCCESS:
        // Success still fails when more than three input bytes are left over. With 100 bytes of
        // input, 97 consumed passes and 96 consumed fails.
        return size - consumed <= kMaxTrailingBytes ? TResult::wrDone : TResult::wrFailed;
    case LIBDEFLATE_INSUFFICIENT_SPACE:
        return TResult::wrFailed;
    // Any other result, such as data that ends before a final block, is left for the streaming
    // path to judge.
    default:
        return TResult::wrUnsure;
    }
}

} // namespace zip
