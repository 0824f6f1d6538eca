#pragma once
// A simulator on the screen with its configuration panel, for the panel's
// tests, and the colour a button's caption has.

#include <gtest/gtest.h>

#include <QApplication>
#include <QtTest/QTest>

#include <functional>
#include <memory>

#include "config/param.h"
#include "fixtures.h"

// A simulator on the screen with its configuration panel, created in the
// start-up order.
struct PanelFixture : SimulatorFixture {
  explicit PanelFixture(QSize screen = {1024, 768}) : SimulatorFixture(screen) {
    param = std::make_unique<Tparam>(s(), f());
    param->FormCreate();
    f().show();
    f().activateWindow();
    // Keys reach the focused button of the active window only.
    EXPECT_TRUE(QTest::qWaitForWindowActive(f().windowHandle()));
    f().BitBtn4->setFocus();
    QApplication::processEvents();
  }
  ~PanelFixture() { param.reset(); }
  Tparam& p() { return *param; }
  QWindow* window() { return f().windowHandle(); }

  // Opens the panel with the "Co&nfig." button and runs whileOpen while it
  // is open; closes it afterwards if whileOpen has not.
  void WhileOpen(const std::function<void()>& whileOpen) {
    f().BitBtn4->click();
    EXPECT_TRUE(p().isVisible());
    whileOpen();
    if (p().isVisible()) p().Close();
    EXPECT_FALSE(p().isVisible());
  }

  std::unique_ptr<Tparam> param;
};

inline QColor Caption(const Button* b) {
  return b->palette().color(QPalette::Active, QPalette::ButtonText);
}

inline const QColor Red(255, 0, 0), Black(0, 0, 0);
