// The picture check's areas of a skinned dialog or view: every control the skin
// made, where it stands now, with the kind the check gives it (see
// tests/support/PictureCheck.h for the use).
#pragma once

#include <vector>

#include "skin/controls/AnimatedLabel.h"
#include "skin/controls/BitmapBtn.h"
#include "skin/controls/BitmapComboBox.h"
#include "skin/controls/BitmapEdit.h"
#include "skin/controls/BitmapProgress.h"
#include "skin/controls/BitmapSlider.h"
#include "skin/window/SkinDialog.h"
#include "tests/support/PictureCheck.h"

inline std::vector<picture::SArea> SkinDialogAreas(const nsSkin::CSkinDialog& dialog) {
    std::vector<picture::SArea> areas;
    auto add = [&](const auto& controls, picture::EKind kind) {
        for (const auto& control : controls) {
            if (!control->m_hWnd || !IsWindowVisible(control->m_hWnd)) continue;
            RECT r = {};
            GetWindowRect(control->m_hWnd, &r);
            MapWindowPoints(nullptr, dialog.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
            areas.push_back({control->m_strName, r, kind});
        }
    };
    add(dialog.m_buttons, picture::EKind::Control);
    add(dialog.m_sliders, picture::EKind::Control);
    add(dialog.m_progresses, picture::EKind::Control);
    add(dialog.m_labels, picture::EKind::Label);
    add(dialog.m_edits, picture::EKind::Input);
    add(dialog.m_listBoxes, picture::EKind::Input);
    add(dialog.m_comboBoxes, picture::EKind::Input);
    for (const auto& string : dialog.m_strings) areas.push_back({string->text, string->rect, picture::EKind::Label});
    return areas;
}
