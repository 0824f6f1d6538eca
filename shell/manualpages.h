#pragma once
#include <QImage>
#include <QString>
// Renders the manual page named "document" or "mode2" (case-insensitive) onto a
// white image of the given size, the page's frame stretched onto it.
QImage RenderManualPage(const QString& name, QSize size);
