// What the real player (MPlayer behind the bridge, player\krovet.exe) answers to
// position questions, talked to line by line without CMPlayer: the reader's
// rule for the answers that follow a seek counts on one answer to each question.
// Prints its figures.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "media/ConsoleProcess.h"
#include "tests/media/PlayerSink.h"

namespace {

using media_tests::E2EMedia;

// One player process and what it printed, read as the module's reader reads it.
class CPlayerLines {
public:
    explicit CPlayerLines(const CString& file) {
        CString line;
        line.Format(L"player\\krovet.exe -slave -identify -quiet -osdlevel 0 -nokeepaspect -framedrop \"%s\"",
                    file.GetString());
        std::wstring writable(line.GetString());
        writable.push_back(L'\0');
        m_started = m_process.Create(&writable[0], NORMAL_PRIORITY_CLASS) != FALSE;
    }
    ~CPlayerLines() {
        m_process.Terminate(static_cast<UINT>(-1));
        m_process.Close();
    }
    bool Started() const { return m_started; }
    bool Running() const {
        HANDLE process = m_process.GetProcessHandle();
        return process && WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    }

    void Ask() {
        Write("get_time_pos\n");
        ++asked;
    }
    void Write(const char* text) { m_process.Write(text); }

    // Reads what is waiting (and what comes within waitMs) into the counts.
    void Read(DWORD waitMs) {
        const DWORD start = GetTickCount();
        char line[2048];
        do {
            while (m_process.ReadLine(line, sizeof(line), TRUE)) Take(line);
            if (!Running()) {
                while (m_process.ReadLine(line, sizeof(line), TRUE)) Take(line);
                return;
            }
            Sleep(1);
        } while (GetTickCount() - start < waitMs);
    }
    // Reads until the player has answered every question or waitMs passed.
    bool ReadAnswers(DWORD waitMs) {
        const DWORD start = GetTickCount();
        while (answered < asked && GetTickCount() - start < waitMs && Running()) Read(5);
        return answered == asked;
    }

    int asked = 0;
    int answered = 0;
    int mostWaiting = 0;  // questions without an answer at once, at most
    std::vector<double> answers;
    bool ended = false;  // "Exiting... (End of file)"

private:
    void Take(const char* line) {
        if (std::strncmp(line, "ANS_TIME_POSITION=", 18) == 0) {
            ++answered;
            answers.push_back(std::atof(line + 18));
        }
        if (std::strstr(line, "(End of file)")) ended = true;
        if (asked - answered > mostWaiting) mostWaiting = asked - answered;
    }

    CConsoleProcess m_process;
    bool m_started = false;
};

TEST(RealPlayerAnswers, OnceForEveryQuestionWhilePlayingAndPaused) {
    CPlayerLines player(E2EMedia(L"av.mp4"));
    ASSERT_TRUE(player.Started());
    // From the start on, as the reader asks: the first questions wait for the
    // player to have opened the file.
    for (int i = 0; i < 60; ++i) {
        player.Ask();
        player.Read(25);
    }
    EXPECT_TRUE(player.ReadAnswers(5000)) << player.asked << " asked, " << player.answered << " answered";
    player.Read(500);
    EXPECT_EQ(player.asked, player.answered) << "no answer without a question";
    std::printf("playing: %d asked, %d answered, at most %d waiting\n", player.asked, player.answered,
                player.mostWaiting);

    // A question and a pause written together: the answer comes, and nothing else.
    const int before = player.answered;
    player.Ask();
    player.Write("pause\n");
    player.Read(1500);
    EXPECT_EQ(before + 1, player.answered);
    const double pausedAt = player.answers.back();
    // A question to a paused player is answered too (the module asks none then).
    player.Ask();
    EXPECT_TRUE(player.ReadAnswers(3000));
    player.Read(500);
    EXPECT_EQ(player.asked, player.answered);
    const double askedWhilePaused = player.answers.back();
    // ... and that question ended the pause: the player went on.
    player.Read(1000);
    player.Ask();
    EXPECT_TRUE(player.ReadAnswers(3000));
    std::printf("paused at %.1f: answered %.1f while paused, %.1f a second later\n", pausedAt, askedWhilePaused,
                player.answers.back());
    EXPECT_GT(player.answers.back(), askedWhilePaused + 0.5);

    // A seek after questions still unanswered: their answers come first, with
    // the place of before the seek.
    player.Write("seek 4.000000 2\n");
    player.Read(500);
    const int beforeSeek = player.answered;
    player.Ask();
    player.Ask();
    player.Write("seek 0.000000 2\n");
    player.Ask();
    EXPECT_TRUE(player.ReadAnswers(3000));
    ASSERT_EQ(beforeSeek + 3, player.answered);
    std::printf("seek from 4 s to 0: answers %.1f %.1f, then %.1f\n", player.answers[beforeSeek],
                player.answers[beforeSeek + 1], player.answers[beforeSeek + 2]);
    EXPECT_GT(player.answers[beforeSeek], 3.5);
    EXPECT_GT(player.answers[beforeSeek + 1], 3.5);
    EXPECT_LT(player.answers[beforeSeek + 2], 1.0);
}

TEST(RealPlayerAnswers, AtTheEndTheLastQuestionsMayGoUnanswered) {
    CPlayerLines player(E2EMedia(L"sound.mp3"));
    ASSERT_TRUE(player.Started());
    int askedAtLastAnswer = 0;
    while (player.Running()) {
        player.Ask();
        const int answered = player.answered;
        player.Read(25);
        if (player.answered > answered) askedAtLastAnswer = player.asked;
    }
    player.Read(0);
    std::printf("to the end: %d asked, %d answered, at most %d waiting; %d asked after the last answer's turn\n",
                player.asked, player.answered, player.mostWaiting, player.asked - askedAtLastAnswer);
    EXPECT_TRUE(player.ended);
    // Only the questions asked while the player ended go without an answer.
    EXPECT_LE(player.answered, player.asked);
    EXPECT_LE(player.asked - player.answered, 2);
}

}  // namespace
