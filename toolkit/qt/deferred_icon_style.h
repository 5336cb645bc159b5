#pragma once
// The application's own style, except that the overflow arrows of menu bars
// and tool bars are only read when first drawn. Every menu bar makes its
// arrow button at once although it shows only when its menus do not fit,
// and reading the arrow's image makes the image reader load all of its
// plugins to ask which reads it: a cost at start-up for a picture that a
// window of this program never shows.

#include <QProxyStyle>

class DeferredIconStyle final : public QProxyStyle {
  public:
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
