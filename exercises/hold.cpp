#include "exercises/hold.h"

#include <QRegularExpression>

#include <cmath>

#include "exercises/orientation.h"

namespace {

// The sector edges in the angle from the inbound track, each with the entry
// on its low side and on its high side; 0/360 is no edge (direct on both).
struct SectorEdge {
  double angle;
  HoldEntry below, above;
};
constexpr SectorEdge SectorEdges[] = {
    {110, HoldEntry::Direct, HoldEntry::Offset},
    {180, HoldEntry::Offset, HoldEntry::Parallel},
    {290, HoldEntry::Parallel, HoldEntry::Direct},
};

// An edge belongs to the sector above it.
HoldEntry EntryAtAngle(double angle) {
  HoldEntry entry = SectorEdges[0].below;
  for (const SectorEdge& edge : SectorEdges)
    if (angle >= edge.angle) entry = edge.above;
  return entry;
}

}  // namespace

QString HoldEntryName(HoldEntry entry) {
  switch (entry) {
    case HoldEntry::Direct:
      return QStringLiteral("Directe");
    case HoldEntry::Parallel:
      return QStringLiteral("Parallèle");
    case HoldEntry::Offset:
      return QStringLiteral("Décalée");
  }
  return {};
}

std::optional<HoldEntry> HoldEntryOfAnswer(const QString& typed) {
  // Accents off, so that "decalee" and "parallele" are understood too.
  QString t = typed.trimmed()
                  .toLower()
                  .normalized(QString::NormalizationForm_D)
                  .remove(QRegularExpression(QStringLiteral("\\p{Mn}")));
  // "Entrée décalée" names it too.
  if (t.startsWith(QLatin1String("entree "))) t = t.mid(7).trimmed();
  if (t == QLatin1String("d") || t == QLatin1String("directe")) return HoldEntry::Direct;
  if (t == QLatin1String("p") || t == QLatin1String("parallele")) return HoldEntry::Parallel;
  if (t == QLatin1String("t") || t == QLatin1String("decalee")) return HoldEntry::Offset;
  return std::nullopt;
}

double HoldEntryAngle(double inboundTrack, double heading, TurnDirection turns) {
  return Normalize360(turns == TurnDirection::Right ? heading - inboundTrack
                                                    : inboundTrack - heading);
}

HoldEntry HoldEntryFor(double inboundTrack, double heading, TurnDirection turns) {
  return EntryAtAngle(HoldEntryAngle(inboundTrack, heading, turns));
}

bool HoldEntryAccepted(HoldEntry entry, double inboundTrack, double heading, TurnDirection turns) {
  const double angle = HoldEntryAngle(inboundTrack, heading, turns);
  if (entry == EntryAtAngle(angle)) return true;
  for (const SectorEdge& edge : SectorEdges) {
    if (std::abs(angle - edge.angle) <= HoldEntryFlexibilityDegrees &&
        (entry == edge.below || entry == edge.above))
      return true;
  }
  return false;
}
