#pragma once

// The card lists' filter: all cards, or the cards whose card type has that
// profession.
enum ScreeningType : int {
    SCREENING_ALL = 0,
    SCREENING_ATTACK = 1,
    SCREENING_SPEED = 2,
    SCREENING_DEFENCE = 3,
};
