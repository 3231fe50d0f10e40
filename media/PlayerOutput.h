// What one line of the slave-mode player's output reports: a pause it asks for
// ("bad packet"), the position, the media length, the video size. Pure
// functions over text, no window, thread or process: the player's reader thread
// acts on the result. Any thread.
#pragma once

#include <string>

enum class PlayerLineKind {
    Other,        // nothing the player's reader acts on
    BadPacket,    // "bad packet len (0)": the player must be paused
    Position,     // "ANS_TIME_POSITION=<seconds>"
    Length,       // the length key given to ClassifyPlayerLine, then "<seconds>"
    VideoOutput,  // "VO: ..."; hasSize when it gave both sizes
};

struct SPlayerLine {
    PlayerLineKind kind = PlayerLineKind::Other;
    double seconds = 0.0;  // Position and Length: the number as written
    bool hasSize = false;  // VideoOutput only
    int width = 0, height = 0;              // the output size
    int sourceWidth = 0, sourceHeight = 0;  // the source size
};

// The key of the length line: "ID_LENGTH=" for a file (title 0), else
// "ID_DVD_TITLE_<title>_LENGTH=".
std::string PlayerLengthKey(int title);

// Classifies one line without its line break; lengthKey as PlayerLengthKey
// gives it. A NULL line is Other.
SPlayerLine ClassifyPlayerLine(const char* line, const std::string& lengthKey);

// "VO: [gl] 720x576 => 720x576 Planar YV12": the source size after "]", the
// output size after " => ". A line missing a part is not a size.
bool ParseVideoOutput(const char* line, int* width, int* height, int* sourceWidth, int* sourceHeight);
