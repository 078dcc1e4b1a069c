#pragma once

#include <QProxyStyle>

// The application's style: the platform's default look, with tooltips that appear after the
// pointer has rested for 500 ms. How long a tooltip stays is set per widget.
class TStylLexadra : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *volba, const QWidget *widget,
                  QStyleHintReturn *navrat) const override;
};

// How long a tooltip stays shown, in milliseconds.
inline constexpr int kTrvanieTipu = 2500;
