// The demo's script: a small text file of steps that drives a module dialog
// without a person, one step a line ('#' starts a comment):
//
//   wait enabled NAME          until the control's command is enabled
//   wait disabled NAME         until it is disabled
//   wait value NAME OP N       until its value compares (OP: = != < <= > >=)
//   wait text NAME TEXT        until its text contains TEXT (the rest of the line)
//   wait time N                until "Duration" shows a playback time of N s or more
//   click NAME                 clicks the skinned button NAME once it is enabled
//   seek P                     sets the playback to P percent, as a click on "PlayProgress"
//   marker begin|end P         drags the clip dialog's begin or end marker to P percent
//   select VIEW N              clicks item N (from 0) of the owner-drawn list view VIEW
//   type VIEW EDIT TEXT        clicks into the edit EDIT of the shown child view VIEW and
//                              gives it TEXT (the rest of the line; \n starts a line)
//   ok | cancel | close        clicks "BtnOK", "BtnCancel" or "Close"
//   answer OK|Yes|No|Cancel    waits for the message box the dialog shows, logs its
//                              title and text, and presses that button
//   sleep MS                   waits
//   exec NAME [FIELD=V]...     runs the module's command NAME with the parameter
//                              fields value, data, extra, x, y (text when not a number)
//   drag X1 Y1 X2 Y2           drags on the window the dialog shows over its
//                              picture (the effects overlay), in its coordinates
//   shot                       a quarter of a second after the step before, writes
//                              the screen under the dialog to the runner's
//                              screenshot file (SetShotFile); nothing without one
//
// The runner plays the steps on a thread timer of the dialog's thread while the
// dialog runs modally (a message box's own loop runs the timer too); a step that
// cannot happen within its time, a script that outlasts its limit, or a message
// box that comes when no "answer" step is next, ends the dialog with "Close" and
// is reported.
// User-interface thread only.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "core/ModuleInterfaces.h"
#include "framework/String.h"

struct SScriptStep {
    CString verb;                // "wait", "click", "seek", "marker", "select", "type", "sleep", "answer", ...
    std::vector<CString> words;  // the line's further words
    CString rest;                // everything after the second word (wait text), the third (type)
    int line = 0;
};

// Reads a script; false with a message naming the line for a step it does not know.
bool ParseDemoScript(const CString& text, std::vector<SScriptStep>& steps, CString& error);

class CDemoScriptRunner {
public:
    // exec: the module's executive (control states); skinIni and section: where
    // the dialog's controls and markers stand.
    CDemoScriptRunner(std::vector<SScriptStep> steps, ICommandExecutive* exec, const CString& skinIni,
                      const CString& section);
    ~CDemoScriptRunner();
    CDemoScriptRunner(const CDemoScriptRunner&) = delete;
    CDemoScriptRunner& operator=(const CDemoScriptRunner&) = delete;

    // Where "shot" writes its PNG; empty (the default): "shot" takes none.
    void SetShotFile(const CString& path);
    // Starts on the calling thread; the dialog is found when it opens.
    void Start(DWORD limitMs);
    void Stop();

    bool Finished() const;
    // One line a finished step and the failure when there was one; after Stop,
    // last, "dialog WxH at X,Y": where the dialog stood at the last step.
    const std::vector<CString>& Log() const;

private:
    struct SState;
    std::unique_ptr<SState> m_state;
};
