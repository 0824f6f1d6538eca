#pragma once
// The factor a scaled test executable runs at, as QT_SCALE_FACTOR spells it
// ("2", "1.25", "1.5"). The scaled tests are compiled once and linked into one
// executable per factor, each with its own definition of this function; their
// sources name it TEST_SCALE_FACTOR, which is defined only where they are
// built for a scaled screen.
const char* TestScaleFactor();
