#pragma once
// The next entry of a list of seven texts: the last wraps to the first, a text
// in no list comes back unchanged. Comparisons are exact and case-sensitive.

#include <QString>

#include <array>

QString StepCyclic(const QString& text, const std::array<const char*, 7>& list);
