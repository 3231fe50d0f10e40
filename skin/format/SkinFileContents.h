// What the skin caches hold a file to: its bytes, read whole each time a cached
// answer is asked for, since neither the size nor the last write time tells a
// rewritten file from the old one (pictures of one size have one file size, and
// copying or unzipping keeps the source's time). The description files are
// compared byte for byte; pictures, whose bytes are not kept, by a digest of them.
// Free functions without state; any thread.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

// The file's bytes; false when it cannot be opened or read, is a folder, or
// holds more than limit bytes.
bool ReadSkinFileBytes(LPCWSTR path, size_t limit, std::string& bytes);

// 128 bits of a file's contents and its length. Any change of one 8-byte word
// always changes the digest; changes of several collide about once in 2^64.
struct SContentDigest {
    uint64_t first = 0, second = 0;
    size_t length = 0;
    bool operator==(const SContentDigest& o) const {
        return first == o.first && second == o.second && length == o.length;
    }
    bool operator!=(const SContentDigest& o) const { return !(*this == o); }
};
SContentDigest DigestOf(const std::string& bytes);
