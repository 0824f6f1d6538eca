// The criteria of Bases, TTI and TRI on scripted flights: a faultless one
// passes every criterion, and each faulty one fails the criterion it is
// named for. The flights are flown here, at full throttle, a degree of turn
// and a third of a second a tick, as the exercise clock flies them.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "exercises/criteria.h"
#include "exercises/intercept.h"
#include "exercises/watches.h"
#include "sim/exerciseclock.h"

namespace {

constexpr int Clm = 7;  // a VOR of the chart
constexpr int Mv = 2;   // an NDB

// Positions are in NM from the station, x east and y north, so sine and cosine swap their usual
// places: At(90, 1) is (1, 0).
QPointF At(double radial, double nm) {
  const double r = radial * std::numbers::pi / 180;
  return {nm * std::sin(r), nm * std::cos(r)};
}

// The pilot of a scripted flight: the heading it wants and the OBS it sets,
// from the last sample; the flight ends when `done` says so.
struct Script {
  // The result may lie outside 0 to 360, as the weaving pilot's does, because Fly normalises the
  // heading it flies.
  std::function<double(const FlightSample&)> heading;
  std::function<int(const FlightSample&)> obs;
  std::function<bool(const FlightSample&)> done;
};

// The record opens with the start at 0 s, and `done` is asked about the last sample, so the sample
// that ends the flight is part of the record. The limit of 6000 samples, some 2000 s, stops a
// script whose `done` never comes true.
FlightRecord Fly(QPointF start, double heading, int obs, const Script& s) {
  FlightRecord record{{0, start, heading, obs}};
  for (int tick = 1; tick < 6000 && !s.done(record.back()); ++tick) {
    FlightSample next = record.back();
    // At this point `next` is still a copy of the last sample, so the pilot steers by the old
    // position and time. The clamp then lets it turn by one degree at most in a tick.
    const double turn = SignedAngle(s.heading(next) - next.heading);
    next.heading = Normalize360(next.heading + std::clamp(turn, -1.0, 1.0));
    next.position += At(next.heading, NmPerTick(TrueAirspeedKt(8)));
    next.seconds = ExerciseSeconds(tick);
    // Set last, so that the OBS script sees the position, heading and time of the new sample,
    // unlike the heading script.
    next.obs = s.obs(next);
    record.push_back(next);
  }
  return record;
}

// Only these fields are set; the others stay value-initialised. A RadialToRadial exercise needs
// its firstRadial set by the caller afterwards.
Exercise Task_(Task task, int station, double course, ToFrom sense, QPointF start) {
  Exercise e{};
  e.station = station;
  e.task = task;
  e.course = course;
  e.sense = sense;
  e.start = start;
  return e;
}

// Tracking as taught: three times the angle off, at most 30 degrees, plus a
// chosen offset to hold beside the course.
double Track(const FlightSample& s, double course, ToFrom sense, double offset = 0) {
  // With an offset, the angle is measured from a line beside the course, and the correction fades
  // to nothing there instead of on the course. Without one, 4 degrees off gives a 12-degree
  // correction, and from 10 degrees on it stays at 30.
  const double off = AngleOffCourse(course, sense, RadialFrom(s.position)) - offset;
  return InterceptHeading(course, sense, off, std::min(3 * std::abs(off), 30.0));
}

// The pointer leads into `cs` and is good only as long as that vector lives unchanged. Null means
// that the criterion was not judged at all, which Check tells apart from a failed one.
const Criterion* Find(const std::vector<Criterion>& cs, CriterionKind kind) {
  for (const Criterion& c : cs)
    if (c.kind == kind) return &c;
  return nullptr;
}

// TTI on the QDM 360 of CLM from 14 NM out on the radial 195: 15 degrees off,
// the rule's intercept heading is 030, which catches the course 7 NM out.
const QPointF TtiStart = At(195, 14);
// The TTI flights run north, so this ends them 1.5 NM beyond the station, late enough for the
// passage to be in the record.
bool PastStation(const FlightSample& s) {
  return s.position.y() > 1.5;
}
Script TtiPilot(std::function<double(const FlightSample&)> heading) {
  return {heading, [](const FlightSample&) { return 360; }, PastStation};
}
double Distance(QPointF p) {
  return std::hypot(p.x(), p.y());
}
// Positive on the side the flights start from: 15 at TtiStart, 0 on the course, negative once the
// aircraft has crossed to the east.
double Dev(const FlightSample& s) {
  return AngleOffCourse(360, ToFrom::To, RadialFrom(s.position));
}

struct FlightRow {
  const char* name;
  Exercise exercise;
  // Fly starts here while the judge reads the exercise's own start, so a row must give both the
  // same point.
  QPointF start;
  double heading;
  int obs;
  Script script;
  CriterionKind fails;  // the criterion the fault fails; Homing for the faultless rows
  bool faultless;
};

// A faultless row must pass every criterion and score 100. A faulty row is held only to the
// criterion it names; others may fail along with it. The ASSERTs leave this function alone, so the
// caller's loop goes on to the next row.
void Check(const FlightRow& r) {
  const std::vector<Criterion> cs =
      JudgeFlight(r.exercise, EleveProfile, Fly(r.start, r.heading, r.obs, r.script));
  ASSERT_FALSE(cs.empty()) << r.name;
  if (r.faultless) {
    for (const Criterion& c : cs)
      EXPECT_TRUE(c.passed) << r.name << ": " << c.name.toStdString() << " " << c.value;
    EXPECT_EQ(ScoreOf(cs).points, 100) << r.name;
  } else {
    const Criterion* c = Find(cs, r.fails);
    ASSERT_NE(c, nullptr) << r.name;
    EXPECT_FALSE(c->passed) << r.name << ": " << c->value;
  }
}

TEST(Criteria, TtiFlights) {
  const Exercise tti = Task_(Task::InterceptInbound, Clm, 360, ToFrom::To, TtiStart);
  // Holds the intercept heading until 3 degrees off, then tracks: there the correction is 9
  // degrees, so the roll-out from 030 to 009 starts before the course is reached. The heading is
  // absolute and does not change with the side, so it leads back to the course only from the west.
  const auto intercept = [](double angle) {
    return [angle](const FlightSample& s) {
      return std::abs(Dev(s)) > 3 ? angle : Track(s, 360, ToFrom::To);
    };
  };
  bool caughtLate = false;
  double caughtAt = -1;
  const FlightRow rows[] = {
      {"faultless", tti, TtiStart, 30, 360, TtiPilot(intercept(30)), CriterionKind::Homing, true},
      {"on the NDB, faultless", Task_(Task::InterceptInbound, Mv, 360, ToFrom::To, TtiStart),
       TtiStart, 30, 360, TtiPilot(intercept(30)), CriterionKind::Homing, true},
      {"a 60-degree intercept", tti, TtiStart, 60, 360, TtiPilot(intercept(60)),
       CriterionKind::InterceptHeading, false},
      {"first away from the course", tti, TtiStart, 330, 360,
       TtiPilot([&](const FlightSample& s) { return s.seconds < 20 ? 330 : intercept(30)(s); }),
       CriterionKind::TurnSide, false},
      {"rolled out late, 8 degrees past", tti, TtiStart, 30, 360,
       TtiPilot([&](const FlightSample& s) {
         // Latched, because the angle rises above -8 again as the aircraft comes back; without the
         // latch the pilot would then return to heading 030.
         caughtLate = caughtLate || Dev(s) < -8;
         return caughtLate ? Track(s, 360, ToFrom::To) : 30;
       }),
       CriterionKind::Overshoot, false},
      // Established at last, but two minutes after the catch.
      {"weaving after the catch", tti, TtiStart, 30, 360, TtiPilot([&](const FlightSample& s) {
         if (caughtAt < 0 && std::abs(Dev(s)) <= 3) caughtAt = s.seconds;
         if (caughtAt < 0) return 30.0;
         // The heading swings 15 degrees either side of north in about 38 s. It changes by at most
         // 2.5 degrees a second, within the 3 that Fly allows, so the aircraft really flies the
         // weave.
         if (s.seconds - caughtAt < 120) return 15 * std::sin(s.seconds / 6);
         return Track(s, 360, ToFrom::To);
       }),
       CriterionKind::TimeToEstablish, false},
      {"held 5 degrees off", tti, TtiStart, 30, 360,
       TtiPilot([](const FlightSample& s) { return Track(s, 360, ToFrom::To, 5); }),
       CriterionKind::TrackRms, false},
      {"wandering off for a minute", tti, TtiStart, 30, 360, TtiPilot([&](const FlightSample& s) {
         // For this minute the aircraft heads 40 degrees left of the course, to the west. Should
         // that take it more than 3 degrees off, the intercept on 030 brings it back.
         if (s.seconds > 240 && s.seconds < 300) return 320.0;
         return intercept(30)(s);
       }),
       CriterionKind::TrackShare, false},
      {"ended short of the station",
       tti,
       TtiStart,
       30,
       360,
       {intercept(30), [](const FlightSample&) { return 360; },
        [](const FlightSample& s) { return s.position.y() > -3; }},
       CriterionKind::Passage,
       false},
  };
  for (const FlightRow& r : rows) {
    // The scripts capture these two by reference and Check flies the row, so they must be reset
    // before each flight.
    caughtLate = false;
    caughtAt = -1;
    Check(r);
  }
}

}  // namespace

namespace {

// Bases on CLM: homing from 8 NM out on the radial 100, and holding the QDM
// 360 from 14 NM out on the radial 195.
TEST(Criteria, BasesFlights) {
  const QPointF homeFrom = At(100, 8);
  // The QDM is the reciprocal of the radial: from the radial 100 the course is 280.
  const Exercise homing = Task_(Task::Homing, Clm, QdmTo(homeFrom), ToFrom::To, homeFrom);
  const Exercise hold = Task_(Task::HoldQdm, Clm, 360, ToFrom::To, TtiStart);
  const auto home = [](const FlightSample& s) { return QdmTo(s.position); };
  // Shared by all rows. The homing flights start with the OBS on 280 but have 360 from the next
  // sample on, so the faultless one passes only while homing is judged without regard to the OBS.
  const auto obs = [](const FlightSample&) { return 360; };
  // After 200 s tracking takes over even if the course has not been caught, so a later deviation
  // is corrected in proportion and not with a fixed 030.
  const auto intercepted = [](double offset) {
    return [offset](const FlightSample& s) {
      return std::abs(Dev(s) - offset) > 3 && s.seconds < 200 ? 30.0
                                                              : Track(s, 360, ToFrom::To, offset);
    };
  };
  double onCourseAt = -1;
  const auto heldFor = [](double seconds) {
    return [seconds](const FlightSample& s) { return s.seconds > seconds; };
  };
  // In the abeam row the heading 285 is 5 degrees off the QDM, so from 8 NM the aircraft passes
  // about 0.7 NM beside the station and flies on until 300 s.
  const FlightRow rows[] = {
      {"homing",
       homing,
       homeFrom,
       280,
       280,
       {home, obs, [](const FlightSample& s) { return Distance(s.position) < 0.2; }},
       CriterionKind::Homing,
       true},
      {"homing stopped a mile short",
       homing,
       homeFrom,
       280,
       280,
       {home, obs, [](const FlightSample& s) { return Distance(s.position) < 1; }},
       CriterionKind::Homing,
       false},
      {"homing past abeam",
       homing,
       homeFrom,
       280,
       280,
       {[](const FlightSample&) { return 285.0; }, obs, heldFor(300)},
       CriterionKind::Homing,
       false},
      {"holding the QDM",
       hold,
       TtiStart,
       30,
       360,
       {intercepted(0), obs, heldFor(330)},
       CriterionKind::Homing,
       true},
      {"on the QDM, then drifting away",
       hold,
       TtiStart,
       30,
       360,
       {[&](const FlightSample& s) {
          // Once the course is reached within a degree, the pilot holds 335 to the end, 25 degrees
          // off the course, and never corrects.
          if (onCourseAt < 0 && std::abs(Dev(s)) <= 1) onCourseAt = s.seconds;
          return onCourseAt < 0 ? intercepted(0)(s) : 335.0;
        },
        obs, heldFor(330)},
       CriterionKind::HoldRms,
       false},
      {"holding a minute, then off",
       hold,
       TtiStart,
       30,
       360,
       {[&](const FlightSample& s) {
          if (onCourseAt < 0 && std::abs(Dev(s)) <= 2) onCourseAt = s.seconds;
          // The good minute counts from the first sample within 2 degrees; after it the heading
          // 300 leads steadily away until 330 s.
          return onCourseAt >= 0 && s.seconds > onCourseAt + 60 ? 300 : intercepted(0)(s);
        },
        obs, heldFor(330)},
       CriterionKind::HoldShare,
       false},
      {"held a minute only",
       hold,
       TtiStart,
       30,
       360,
       {intercepted(0), obs,
        [&](const FlightSample& s) {
          // Here the pilot flies well throughout and the end condition keeps the time: the flight
          // stops a minute after coming within 2 degrees, so too little of the hold is on record.
          if (onCourseAt < 0 && std::abs(Dev(s)) <= 2) onCourseAt = s.seconds;
          return onCourseAt >= 0 && s.seconds > onCourseAt + 60;
        }},
       CriterionKind::HoldShare,
       false},
  };
  for (const FlightRow& r : rows) {
    onCourseAt = -1;
    Check(r);
  }
}

// TRI on CLM: overhead from 8 NM out on the radial 250, then the radial 090
// outbound; the OBS goes from the QDM 070 to 090 three miles before the
// station in the faultless flight.
TEST(Criteria, TriFlights) {
  const QPointF from = At(250, 8);
  const Exercise tri = Task_(Task::OverheadOutbound, Clm, 90, ToFrom::From, from);
  Exercise radials = Task_(Task::RadialToRadial, Clm, 90, ToFrom::From, from);
  // Task_ does not set the first radial; it matches the starting point on the radial 250.
  radials.firstRadial = 250;
  // Homing until half a mile out, the outbound heading through the cone,
  // then tracking the radial; `chase` swings the heading in the cone.
  struct Phase {
    bool overhead = false;
  };
  // Shared through a pointer because the scripts are copied into std::function and into the rows:
  // every copy sees the same flag, and the loop below can reset it.
  auto phase = std::make_shared<Phase>();
  const auto pilot = [phase](bool chase) {
    return [phase, chase](const FlightSample& s) {
      const double nm = Distance(s.position);
      // Latched within half a mile. Otherwise the pilot would home again, back to the station, as
      // soon as it was farther out on the other side.
      if (!phase->overhead && nm < 0.5) phase->overhead = true;
      if (!phase->overhead) return QdmTo(s.position);
      if (nm <= ConeRadiusNm)
        return chase ? 90 + 40 * (static_cast<int>(s.seconds / 8) % 2 ? 1.0 : -1.0) : 90.0;
      return Track(s, 90, ToFrom::From);
    };
  };
  const auto obsAt = [](int before, int after, double switchNm) {
    return [=](const FlightSample& s) {
      // The test on x is needed because the distance grows again past the station: 4 NM to the
      // east, the OBS must stay on `after`.
      return s.position.x() < 0 && Distance(s.position) > switchNm ? before : after;
    };
  };
  const auto out = [](const FlightSample& s) { return s.position.x() > 6; };
  const FlightRow rows[] = {
      {"overhead then the radial 090",
       tri,
       from,
       70,
       70,
       {pilot(false), obsAt(70, 90, 3), out},
       CriterionKind::Homing,
       true},
      {"from the radial 250 to the 090",
       radials,
       from,
       70,
       70,
       {pilot(false), obsAt(70, 90, 3), out},
       CriterionKind::Homing,
       true},
      {"the OBS turned after the station",
       tri,
       from,
       70,
       70,
       {pilot(false), [](const FlightSample& s) { return s.position.x() < 0.7 ? 70 : 90; }, out},
       CriterionKind::ObsBeforeTurn,
       false},
      {"the OBS on the reciprocal",
       tri,
       from,
       70,
       70,
       {pilot(false), obsAt(70, 270, 3), out},
       CriterionKind::InterceptFrom,
       false},
      {"chasing the needle in the cone",
       tri,
       from,
       70,
       70,
       {pilot(true), obsAt(70, 90, 3), out},
       CriterionKind::ConeHeading,
       false},
      {"never reaching the station",
       tri,
       from,
       70,
       70,
       {pilot(false), obsAt(70, 90, 3), [](const FlightSample& s) { return s.position.x() > -2; }},
       CriterionKind::Passage,
       false},
  };
  for (const FlightRow& r : rows) {
    // Without this reset the second flight would start as if already overhead and never home to
    // the station.
    phase->overhead = false;
    Check(r);
  }
}

// The expected points give the weights away: the turn's side is worth 10 of a TTI's 100, and the
// two tracking criteria and the passage 55 together. The verdicts place the pass mark above 50 and
// no higher than 90. With nothing judged the score is 0 and failed, so an empty list must not lead
// to a division by zero.
TEST(Criteria, ScoreAndVerdict) {
  struct Row {
    const char* name;
    std::vector<std::pair<CriterionKind, bool>> judged;
    int points;
    bool passed;
  } rows[] = {
      {"all passed", {{CriterionKind::HoldRms, true}, {CriterionKind::HoldShare, true}}, 100, true},
      {"half the weight",
       {{CriterionKind::HoldRms, true}, {CriterionKind::HoldShare, false}},
       50,
       false},
      // A TTI's criteria weigh 100: the turn's side alone missed leaves 90.
      {"TTI without the side",
       {{CriterionKind::InterceptHeading, true},
        {CriterionKind::TurnSide, false},
        {CriterionKind::Overshoot, true},
        {CriterionKind::TimeToEstablish, true},
        {CriterionKind::TrackRms, true},
        {CriterionKind::TrackShare, true},
        {CriterionKind::Passage, true}},
       90,
       true},
      {"TTI without tracking nor passage",
       {{CriterionKind::InterceptHeading, true},
        {CriterionKind::TurnSide, true},
        {CriterionKind::Overshoot, true},
        {CriterionKind::TimeToEstablish, true},
        {CriterionKind::TrackRms, false},
        {CriterionKind::TrackShare, false},
        {CriterionKind::Passage, false}},
       45,
       false},
      {"nothing judged", {}, 0, false},
  };
  for (const Row& r : rows) {
    std::vector<Criterion> cs;
    // Name and value are left blank, since the score rests on the kind, which carries the weight,
    // and on whether it passed.
    for (const auto& [kind, passed] : r.judged) cs.push_back({kind, {}, 0, passed});
    const Score score = ScoreOf(cs);
    EXPECT_EQ(score.points, r.points) << r.name;
    EXPECT_EQ(score.passed, r.passed) << r.name;
    EXPECT_EQ(VerdictText(score),
              r.passed ? QString::fromUtf8("Réussi") : QString::fromUtf8("Échoué"))
        << r.name;
  }
}

}  // namespace
