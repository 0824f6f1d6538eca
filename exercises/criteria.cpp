/*
 * Turns a finished flight record into a list of passed and failed criteria, then into points out
 * of 100. JudgeFlight picks the judging by the exercise's task; arcs and holds go to their own
 * judges, the rest to Judge, whose methods append to `out` in the order the results are returned.
 * The flights to or from a station first look for the passage, which bounds the samples that Leg
 * then judges. ScoreOf needs only the resulting list, and weighs each criterion by its rule.
 */
#include "exercises/criteria.h"

#include <algorithm>
#include <cmath>

#include "exercises/arccriteria.h"
#include "exercises/holdcriteria.h"
#include "exercises/intercept.h"
#include "exercises/orientation.h"
#include "exercises/watches.h"
#include "nav/beacons.h"
#include "sim/exerciseclock.h"

namespace {

// Stands for "no such sample" in the searches below; it must be tested for before it is used as an
// index.
constexpr size_t None = static_cast<size_t>(-1);
// A heading within this of where it was is still the same heading held.
constexpr double HeldWithinDegrees = 2;

bool OnVor(const Exercise& e) {
  return BeaconTable[static_cast<size_t>(e.station)].kind == BeaconKind::Vor;
}

struct Judge {
  const Exercise& e;
  const ToleranceProfile& profile;
  const FlightRecord& record;
  std::vector<Criterion> out;
  double vorCone = 0;  // where the VOR shows neither TO nor FROM

  // Inside the cone nothing is judged: the needles turn round there, and with
  // realism the VOR's cone of the altitude flown may reach further out.
  bool InCone(const FlightSample& s) const {
    return DistanceNm(s.position) <= std::max(ConeRadiusNm, OnVor(e) ? vorCone : 0.0);
  }

  double Band() const { return BandDegrees(profile, OnVor(e) ? Reading::Vor : Reading::Adf); }
  double HeadingBand() const { return BandDegrees(profile, Reading::Heading); }

  void Add(CriterionKind kind, double value, bool passed) {
    out.push_back({kind, QString::fromUtf8(RuleOf(kind).name), value, passed});
  }

  double Deviation(size_t i, double course, ToFrom sense) const {
    return AngleOffCourse(course, sense, RadialFrom(record[i].position));
  }

  // The first sample from `from` on, outside the cone, inside the band.
  size_t Catch(size_t from, size_t to, double course, ToFrom sense) const {
    for (size_t i = from; i < to; ++i)
      if (!InCone(record[i]) && std::abs(Deviation(i, course, sense)) <= Band()) return i;
    return None;
  }

  // The root mean square and the share in percent of the time inside the
  // band, over the samples outside the cone of from..to, against a duration.
  std::pair<double, double> Spread(size_t from, size_t to, double course, ToFrom sense,
                                   double seconds) const {
    // With a duration given, the share is taken against it and not against the samples flown, so
    // time missing from the record or spent in the cone counts as outside: 60 s inside out of 120
    // gives 50 %. Without one, it is the share of the samples counted.
    double sum = 0;
    int n = 0, inside = 0;
    for (size_t i = from; i < to; ++i) {
      if (InCone(record[i])) continue;
      const double d = Deviation(i, course, sense);
      sum += d * d;
      ++n;
      if (std::abs(d) <= Band()) ++inside;
    }
    if (n == 0) return {0, 0};
    const double share =
        seconds > 0 ? 100 * inside * ExerciseSecondsPerTick / seconds : 100.0 * inside / n;
    return {std::sqrt(sum / n), std::min(share, 100.0)};
  }

  // The first heading held for HeldHeadingSeconds in from..to; otherwise
  // the one at `to`'s sample (or the last).
  double HeldHeading(size_t from, size_t to) const {
    // Each heading is compared with the one at i, not with its neighbour, so a steady turn does
    // not pass for a held heading. The run may go on beyond `to`: a heading taken up just before
    // the catch still counts.
    for (size_t i = from; i < to; ++i) {
      size_t j = i;
      while (j < record.size() &&
             std::abs(SignedAngle(record[j].heading - record[i].heading)) <= HeldWithinDegrees)
        ++j;
      if (j > i && record[j - 1].seconds - record[i].seconds >= HeldHeadingSeconds - 1e-9)
        return record[i].heading;
    }
    return record[std::min(to, record.size() - 1)].heading;
  }

  size_t PassageIndex(double inboundCourse) const {
    // The watch is fed the sample's index as its time. On a VOR the TO/FROM is worked out from the
    // inbound course, so the student's OBS setting cannot hide or fake a passage.
    PassageWatch watch;
    for (size_t i = 0; i < record.size(); ++i) {
      const FlightSample& s = record[i];
      watch.Sample(static_cast<double>(i),
                   OnVor(e) ? AheadOnVor(ToFromFor(inboundCourse, RadialFrom(s.position)),
                                         DistanceNm(s.position), vorCone)
                            : AheadOnAdf(RelativeBearing(s.heading, QdmTo(s.position))));
      if (watch.Passed()) return i;
    }
    return None;
  }

  // Intercepting a course and tracking it, over the samples from..to:
  // returns the catch. Out of the cone, the angle off the radial says
  // little so close to the station: leaving it on the course's own heading
  // is flown as taught.
  size_t Leg(size_t from, size_t to, double course, ToFrom sense) {
    const double band = Band();
    // The signed deviation at the start decides whether an intercept is needed, which side it
    // comes from and which angles are right for it, so the criteria up to the overshoot depend on
    // it.
    const double off0 = from < to ? Deviation(from, course, sense) : 0;
    const bool needed = std::abs(off0) > band;
    const bool outbound = sense == ToFrom::From;
    const size_t caught = Catch(from, to, course, sense);

    const double held = from < to ? HeldHeading(from, caught == None ? to : caught) : 0;
    const double angle = std::abs(SignedAngle(held - course));
    const bool onCourse = angle <= HeadingBand();
    // The course's own heading is accepted when the leg starts inside the band, or on any outbound
    // leg. Otherwise the angle must match one of the three interception rules within the heading
    // band.
    bool accepted = (!needed || outbound) && onCourse;
    for (const double rule :
         {InterceptAngle(off0), InterceptAngleClosing(off0), DoubledAngleOff(off0)})
      accepted = accepted || std::abs(angle - rule) <= HeadingBand();
    Add(CriterionKind::InterceptHeading, angle, from < to && accepted);
    // Only the signs matter here: the product is positive when the held heading lies on the same
    // side of the course as the wanted one. On course 090 with 060 wanted, holding 120 gives 30 *
    // -30 and fails.
    const double side = SignedAngle(held - course);
    const double wanted = SignedAngle(InterceptHeading(course, sense, off0, 30) - course);
    Add(CriterionKind::TurnSide, side,
        from < to && (!needed || (outbound && onCourse) || side * wanted > 0));

    EstablishedWatch watch;
    size_t established = None;
    // Samples in the cone are skipped, not fed to the watch, so the needle's swing there neither
    // helps nor spoils being established.
    for (size_t i = caught; caught != None && i < to && established == None; ++i) {
      if (InCone(record[i])) continue;
      watch.Sample(record[i].seconds, Deviation(i, course, sense));
      if (watch.Established()) established = i;
    }
    double overshoot = 0;
    // Flips the deviation so that the far side counts positive: from a start at +20, a deviation
    // of -3 is an overshoot of 3, while +3 leaves it at 0.
    const double towards = off0 > 0 ? -1 : 1;  // the far side's sign
    // Never established, the overshoot is looked for to the end of the leg.
    const double rolledOut =
        established == None ? 1e300 : record[established].seconds + RollOutSeconds;
    for (size_t i = caught; caught != None && i < to && record[i].seconds <= rolledOut; ++i)
      if (!InCone(record[i]))
        overshoot = std::max(overshoot, towards * Deviation(i, course, sense));
    Add(CriterionKind::Overshoot, overshoot, caught != None && overshoot <= OvershootDegrees);

    const double lastSeconds = to > from ? record[to - 1].seconds : 0;
    // A leg caught but never established shows the time from the catch to its last sample, and
    // fails however short that is.
    const double toEstablish =
        caught == None ? 0
                       : (established == None ? lastSeconds : record[established].seconds) -
                             record[caught].seconds;
    Add(CriterionKind::TimeToEstablish, toEstablish,
        established != None && toEstablish <= EstablishWithinSeconds + 1e-9);

    // Tracking is measured from the best point reached: established, else the catch, else the
    // leg's start, so that a poor leg still shows its figures.
    const size_t tracked = established != None ? established : caught != None ? caught : from;
    const auto [rms, share] = Spread(tracked, to, course, sense, 0);
    const bool any = tracked < to;
    Add(CriterionKind::TrackRms, rms, any && rms <= RmsShareOfBand * band);
    Add(CriterionKind::TrackShare, share, any && share >= InsideSharePercent);
    return caught;
  }

  // Samples in the cone count here, unlike elsewhere, since the nearest distance is itself the
  // measure.
  void Homing() {
    double nearest = 1e9;
    for (const FlightSample& s : record) nearest = std::min(nearest, DistanceNm(s.position));
    Add(CriterionKind::Homing, nearest, nearest <= HomingWithinNm);
  }

  void HoldQdm() {
    // The two minutes start at the established band, not at the profile's. Never caught, the
    // deviation over the whole record is shown but fails.
    size_t caught = None;
    for (size_t i = 0; i < record.size() && caught == None; ++i)
      if (!InCone(record[i]) &&
          std::abs(Deviation(i, e.course, ToFrom::To)) <= EstablishedWatch::BandDegrees)
        caught = i;
    size_t end = record.size();
    if (caught != None)
      for (size_t i = caught; i < record.size(); ++i)
        if (record[i].seconds - record[caught].seconds >= HoldSeconds - 1e-9) {
          // `end` is left out of the spread. As the share is against the full 120 s, 96 s inside
          // are needed for 80 %, and a flight broken off early loses the rest.
          end = i;
          break;
        }
    const auto [rms, share] =
        Spread(caught == None ? 0 : caught, end, e.course, ToFrom::To, HoldSeconds);
    Add(CriterionKind::HoldRms, rms, caught != None && rms <= RmsShareOfBand * Band());
    Add(CriterionKind::HoldShare, caught == None ? 0 : share,
        caught != None && share >= InsideSharePercent);
  }

  void Inbound() {
    // The leg stops before the passage sample; without a passage it runs to the end of the record.
    const size_t passed = PassageIndex(e.course);
    Leg(0, passed == None ? record.size() : passed, e.course, ToFrom::To);
    AddPassage(passed);
  }

  void AddPassage(size_t passed) {
    Add(CriterionKind::Passage, passed == None ? -1 : record[passed].seconds, passed != None);
  }

  void Outbound() {
    // The course the station is reached on: the first radial's reciprocal (radial 040 is flown in
    // on 220), or the QDM from the start point.
    const double inbound =
        e.task == Task::RadialToRadial ? Normalize360(e.firstRadial + 180) : QdmTo(e.start);
    const size_t passed = PassageIndex(inbound);
    // Without a passage, or without leaving the cone after it, `exit` stays at the record's end:
    // the leg is empty and its criteria all fail.
    size_t exit = record.size();
    if (passed != None)
      for (size_t i = passed; i < record.size(); ++i)
        if (!InCone(record[i])) {
          exit = i;
          break;
        }
    const size_t caught = Leg(exit, record.size(), e.course, ToFrom::From);
    AddPassage(passed);
    // These two are added on a VOR only, so the same task weighs 130 in all there and 110 on an
    // NDB; ScoreOf divides by the weights present.
    if (OnVor(e)) {
      // The OBS is in whole degrees and the course a multiple of 5, so the half degree allows an
      // exact setting only. The 180 makes a missing passage fail.
      const double obsOff = passed == None ? 180 : SignedAngle(record[passed].obs - e.course);
      Add(CriterionKind::ObsBeforeTurn, obsOff, std::abs(obsOff) <= 0.5);
      const bool from =
          caught != None &&
          ToFromFor(record[caught].obs, RadialFrom(record[caught].position)) == ToFrom::From;
      Add(CriterionKind::InterceptFrom, caught == None ? 0 : record[caught].obs, from);
    }
    // Through the cone, from the end of the turn: the heading the aircraft
    // leaves the cone on, and how far it strayed from it.
    double strayed = 0;
    // Samples count only once the heading has come within 10 degrees of the leaving one. Leaving
    // on 070 after 040, 062 and 085: 040 is still the turn, 062 ends it, and 085 then gives 15, a
    // fail.
    if (passed != None && exit < record.size()) {
      const double leaving = record[exit].heading;
      bool turned = false;
      for (size_t i = passed; i < exit; ++i) {
        const double d = std::abs(SignedAngle(record[i].heading - leaving));
        turned = turned || d <= ConeHeadingDegrees;
        if (turned) strayed = std::max(strayed, d);
      }
    }
    Add(CriterionKind::ConeHeading, strayed, passed != None && strayed <= ConeHeadingDegrees);
  }
};

}  // namespace

const CriterionRule& RuleOf(CriterionKind kind) {
  // A kind without a row would take the first rule, with Homing's name and weight of 100, so a new
  // kind needs its row in CriterionRules.
  for (const CriterionRule& r : CriterionRules)
    if (r.kind == kind) return r;
  return CriterionRules[0];
}

std::vector<Criterion> JudgeFlight(const Exercise& exercise, const ToleranceProfile& profile,
                                   const FlightRecord& record, double vorConeNm) {
  Judge judge{exercise, profile, record, {}, vorConeNm};
  // An empty record gives no criteria, which ScoreOf turns into 0 points and a fail.
  if (record.empty()) return {};
  switch (exercise.task) {
    case Task::Homing:
      judge.Homing();
      break;
    case Task::HoldQdm:
      judge.HoldQdm();
      break;
    case Task::InterceptInbound:
      judge.Inbound();
      break;
    case Task::OverheadOutbound:
    case Task::RadialToRadial:
      judge.Outbound();
      break;
    case Task::DmeArc:
      return JudgeArc(exercise, profile, record);
    case Task::Hold:
      return JudgeHold(exercise, profile, record, std::nullopt, 0);
  }
  return judge.out;
}

Score ScoreOf(const std::vector<Criterion>& criteria) {
  double total = 0, passed = 0;
  for (const Criterion& c : criteria) {
    const double w = RuleOf(c.kind).weight;
    total += w;
    if (c.passed) passed += w;
  }
  // The pass mark is held against the rounded points: 74.5 becomes 75 and passes. Failing only a
  // criterion of weight 20 out of 130 gives 110 / 130, so 85 points.
  const int points = total > 0 ? static_cast<int>(std::lround(100 * passed / total)) : 0;
  return {points, points >= PassMark};
}

QString VerdictText(const Score& score) {
  return score.passed ? QStringLiteral("Réussi") : QStringLiteral("Échoué");
}
