/*
 * Turns one line of player output into a record by matching fixed prefixes in turn and converting
 * the text after them. The caller builds the length key with PlayerLengthKey and hands it to
 * ClassifyPlayerLine with each line, which passes "VO:" lines on to ParseVideoOutput. No state is
 * kept between calls.
 */
#include "media/PlayerOutput.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool StartsWith(const char* line, const char* key, size_t keyLength) {
    return std::strncmp(line, key, keyLength) == 0;
}

}  // namespace

std::string PlayerLengthKey(int title) {
    if (title <= 0) return "ID_LENGTH=";
    char key[128] = {};
    std::snprintf(key, sizeof(key), "ID_DVD_TITLE_%d_LENGTH=", title);
    return key;
}

// lengthKey must not be empty: a zero-length prefix matches any line, so "VO:" lines would be
// taken for lengths.
SPlayerLine ClassifyPlayerLine(const char* line, const std::string& lengthKey) {
    static const char kBadPacket[] = "bad packet len (0)";
    static const char kTimePosition[] = "ANS_TIME_POSITION=";
    SPlayerLine report;
    if (!line) return report;
    // sizeof counts the closing null; compared too, it would reject a line with text after the
    // key.
    if (StartsWith(line, kBadPacket, sizeof(kBadPacket) - 1)) {
        report.kind = PlayerLineKind::BadPacket;
    } else if (StartsWith(line, kTimePosition, sizeof(kTimePosition) - 1)) {
        report.kind = PlayerLineKind::Position;
        report.seconds = std::strtod(line + sizeof(kTimePosition) - 1, nullptr);
    } else if (StartsWith(line, lengthKey.c_str(), lengthKey.size())) {
        report.kind = PlayerLineKind::Length;
        report.seconds = std::strtod(line + lengthKey.size(), nullptr);
    } else if (StartsWith(line, "VO:", 3)) {
        report.kind = PlayerLineKind::VideoOutput;
        report.hasSize = ParseVideoOutput(line, &report.width, &report.height, &report.sourceWidth,
                                          &report.sourceHeight);
    }
    return report;
}

bool ParseVideoOutput(const char* line, int* width, int* height, int* sourceWidth, int* sourceHeight) {
    const char* bracket = std::strchr(line, ']');
    const char* arrow = std::strstr(line, " => ");
    if (!bracket || !arrow) return false;
    // Searching from the bracket keeps the "x" of a name like "[xv]" from being taken for the one
    // in "720x576".
    const char* sourceX = std::strchr(bracket, 'x');
    const char* outputX = std::strpbrk(arrow, "xX");
    if (!sourceX || !outputX) return false;
    // bracket + 2 skips "]" and a blank; on a shorter rest it would point past the terminator. The
    // outputs are still untouched here.
    if (std::strlen(bracket) < 2) return false;
    *sourceWidth = std::atoi(bracket + 2);
    *sourceHeight = std::atoi(sourceX + 1);
    *width = std::atoi(arrow + 4);
    *height = std::atoi(outputX + 1);
    return true;
}
