// A picture's 32-bit pixels packed without loss: runs of one pixel and
// stretches of others. Skin pictures are mostly flat, so their packed pixels
// take a small part of the picture itself (the default skin's 46 MB of
// pictures pack into under one), and a picture is unpacked about as fast as it
// would be copied. What is unpacked is the very pixels packed, in the layout
// CopyDibRect gives a whole picture. Value type; any thread.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/GdiObject.h"

class CPackedPicture {
public:
    // Packs a 32-bit DIB section's pixels; false (and nothing held) for any
    // other bitmap.
    bool Pack(HBITMAP picture);
    // A new 32-bit DIB section with the pixels; a null bitmap when none are held.
    CBitmap Unpack() const;

    bool IsEmpty() const { return m_words.empty(); }
    SIZE Size() const { return m_size; }
    size_t Bytes() const { return m_words.size() * sizeof(uint32_t); }
    void Clear();

private:
    SIZE m_size = {};
    // A header word, then the run's one pixel (the header's top bit set) or the
    // stretch's pixels; the header's other bits count the pixels.
    std::vector<uint32_t> m_words;
};
