// What the manual says of the configuration panel's buttons is what the
// panel has: every button a student can press is named with its own access
// letter, as "*Caption* ([L])" in the manual's text.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "config/param.h"
#include "fixtures.h"
#include "toolkit/controls.h"

namespace {

// The manual's markup on one line, each run of spaces and line ends one space.
QString ManualMarkup() {
  QFile file(":/manual/manuel.txt");
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return QString::fromUtf8(file.readAll()).simplified();
}

TEST(ManualKeys, EveryEnabledPanelButtonIsNamedWithItsAccessLetter) {
  SimulatorFixture fx;
  Tparam panel(fx.s(), fx.f());
  panel.FormCreate();
  const QString manual = ManualMarkup();
  int named = 0;
  for (const Button* button : panel.findChildren<Button*>()) {
    const QString caption = button->text();
    const qsizetype amp = caption.indexOf('&');
    if (!button->isEnabled() || amp < 0) continue;
    const QChar letter = caption[amp + 1];
    // The caption as read: "Vent (&W)" is the button "Vent".
    QString name = QString(caption).remove('&').remove(QRegularExpression(" \\(.\\)")).trimmed();
    const QRegularExpression said(QString("\\*%1\\* \\(\\[%2\\]\\)")
                                      .arg(QRegularExpression::escape(name),
                                           QRegularExpression::escape(letter)),
                                  QRegularExpression::CaseInsensitiveOption);
    EXPECT_TRUE(said.match(manual).hasMatch())
        << "the manual does not name \"" << name.toStdString() << "\" with its letter "
        << QString(letter).toStdString();
    ++named;
  }
  // Two left-hand dials, four right-hand ones, the DME, the radials on and
  // off, the wind, the track shown and cleared, and OK: none was missed.
  EXPECT_GE(named, 13);
}

}  // namespace
