#include "ui/ikona.h"

// The resources live in a static library, so the linker keeps them only when called for.
static void NacitajZdroje() {
    Q_INIT_RESOURCE(lexadra);
}

QIcon IkonaProgramu() {
    NacitajZdroje();
    QIcon ikona;
    for (int velkost : {16, 32, 48, 64, 128, 256})
        ikona.addFile(QStringLiteral(":/ikony/lexadra-%1.png").arg(velkost),
                      QSize(velkost, velkost));
    return ikona;
}
