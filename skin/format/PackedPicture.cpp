/*
 * Turns a picture's pixels into run and stretch words and builds the picture again from them. Pack
 * reads the pixels through CDibRows and PackWords walks them once; Unpack makes an empty DIB of
 * the stored size and lets UnpackWords fill it in the same row order. The size is kept apart from
 * the words, so the two must change together: the words have to fill width times height pixels
 * exactly.
 */
#include "skin/format/PackedPicture.h"

#include <algorithm>

#include "skin/format/SkinDraw.h"

namespace {

constexpr uint32_t kRun = 0x80000000u;
constexpr uint32_t kMaxCount = 0x7FFFFFFFu;
constexpr size_t kShortestRun = 3;  // shorter repeats stay in a stretch

// The length of the run of equal pixels at pixels[i], at most limit.
size_t RunAt(const uint32_t* pixels, size_t i, size_t count, size_t limit) {
    size_t run = 1;
    while (i + run < count && run < limit && pixels[i + run] == pixels[i]) ++run;
    return run;
}

// The pixels A A A A B C become five words: 0x80000004, A, then 2, B, C.
void PackWords(const uint32_t* pixels, size_t count, std::vector<uint32_t>& out) {
    size_t i = 0;
    while (i < count) {
        const size_t run = RunAt(pixels, i, count, kMaxCount);
        if (run >= kShortestRun) {
            out.push_back(kRun | static_cast<uint32_t>(run));
            out.push_back(pixels[i]);
            i += run;
            continue;
        }
        // A stretch up to where a run long enough to pack begins.
        size_t end = i + run;
        // A pair is stepped over whole and stays in the stretch: for A B B C C C the stretch ends
        // after the second B.
        while (end < count && end - i < kMaxCount) {
            const size_t next = RunAt(pixels, end, count, kShortestRun);
            if (next >= kShortestRun) break;
            end += next;
        }
        // Stepping over a pair can pass the limit by one, and a larger count would spill into the
        // run bit.
        end = std::min(end, i + static_cast<size_t>(kMaxCount));
        out.push_back(static_cast<uint32_t>(end - i));
        out.insert(out.end(), pixels + i, pixels + end);
        i = end;
    }
}

bool UnpackWords(const std::vector<uint32_t>& words, uint32_t* pixels, size_t count) {
    size_t at = 0, w = 0;
    while (w < words.size()) {
        const uint32_t header = words[w++];
        const size_t n = header & kMaxCount;
        // at stays no larger than count, so the subtraction cannot wrap.
        if (n > count - at) return false;
        if (header & kRun) {
            if (w >= words.size()) return false;
            std::fill_n(pixels + at, n, words[w++]);
        } else {
            if (n > words.size() - w) return false;
            std::copy_n(words.data() + w, n, pixels + at);
            w += n;
        }
        at += n;
    }
    // Words that end early are refused as well, since the rest of the picture would be unset.
    return at == count;
}

}  // namespace

bool CPackedPicture::Pack(HBITMAP picture) {
    Clear();
    // The rows as GDI reads them, top row first, as CopyDibRect copies a whole picture.
    const CDibRows rows(picture);
    if (rows.Pixels().empty()) return false;
    static_assert(sizeof(DWORD) == sizeof(uint32_t), "pixels are 32-bit words");
    PackWords(reinterpret_cast<const uint32_t*>(rows.Pixels().data()), rows.Pixels().size(), m_words);
    m_words.shrink_to_fit();
    m_size = {rows.Width(), rows.Height()};
    return true;
}

CBitmap CPackedPicture::Unpack() const {
    CBitmap picture;
    if (IsEmpty()) return picture;
    void* bits = nullptr;
    if (!picture.CreateDIB32(m_size.cx, m_size.cy, &bits) || !bits) return CBitmap();
    const size_t count = static_cast<size_t>(m_size.cx) * static_cast<size_t>(m_size.cy);
    if (!UnpackWords(m_words, static_cast<uint32_t*>(bits), count)) return CBitmap();
    return picture;
}

void CPackedPicture::Clear() {
    m_words.clear();
    m_words.shrink_to_fit();
    m_size = {};
}
