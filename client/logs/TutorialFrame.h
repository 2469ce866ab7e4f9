#pragma once

#include <QPoint>
#include <QString>

// One frame of the tutorial's animation: which background, which hand where, which word where.
struct TutorialFrame
{
    enum Hand { NoHand, OpenHand, PressingHand };
    static constexpr int kLastStep = 111;

    bool endBackground = false; // the end picture from step 101 on
    Hand hand = NoHand;
    QPoint handAt;
    const char *label = nullptr; // "Click", "Drag", "Drop" (to be translated) or none
    QPoint labelAt;              // top left of the 100 x 30 box the word is centred in

    static TutorialFrame At(int step);
};
