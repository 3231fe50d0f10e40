#include "skin/format/SkinFileContents.h"

#include <algorithm>
#include <cstring>

#include "framework/KernelHandle.h"

bool ReadSkinFileBytes(LPCWSTR path, size_t limit, std::string& bytes) {
    bytes.clear();
    if (!path || !*path) return false;
    // A folder does not open without backup semantics.
    CKernelHandle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) return false;
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0 ||
        static_cast<unsigned long long>(size.QuadPart) > limit)
        return false;
    bytes.resize(static_cast<size_t>(size.QuadPart));
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD read = 0;
        const DWORD ask = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        if (!ReadFile(file.Get(), &bytes[done], ask, &read, nullptr)) {
            bytes.clear();
            return false;
        }
        if (read == 0) break;  // cut short while being read: what is there
        done += read;
    }
    bytes.resize(done);
    return true;
}

namespace {

constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull, kPrime2 = 0xC2B2AE3D27D4EB4Full;

uint64_t RotateLeft(uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

// One step of a lane: for a fixed state a bijection of the word, and for a
// fixed word a bijection of the state.
uint64_t Mix(uint64_t lane, uint64_t word) { return RotateLeft(lane + word * kPrime2, 31) * kPrime1; }

}  // namespace

SContentDigest DigestOf(const std::string& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    uint64_t lane[4] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
    size_t at = 0;
    for (; at + 32 <= n; at += 32) {
        uint64_t words[4];
        memcpy(words, p + at, 32);
        for (int i = 0; i < 4; ++i) lane[i] = Mix(lane[i], words[i]);
    }
    uint64_t tail[4] = {};
    memcpy(tail, p + at, n - at);  // the length tells a short tail from zeros
    for (int i = 0; i < 4; ++i) lane[i] = Mix(lane[i], tail[i]);
    SContentDigest digest;
    digest.length = n;
    digest.first = RotateLeft(lane[0], 1) + RotateLeft(lane[1], 7) + RotateLeft(lane[2], 12) + RotateLeft(lane[3], 18);
    digest.second = (lane[0] ^ RotateLeft(lane[2], 29)) * kPrime2 + (lane[1] ^ RotateLeft(lane[3], 33)) * kPrime1;
    return digest;
}
