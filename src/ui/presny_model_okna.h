#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QPointer>

#include "ui/stahovanie_modelu.h"

class QWidget;
class TDialogy;
class TPrehodnotitel;
class TPresnePrehodnotenie;
struct TPresnyModel;

// The precise mode's model for the main window: loaded at the first restore that asks for it
// and kept for the later ones. When its folder lacks it, the user may download it into the
// default folder, with progress and cancel, or choose a folder that holds it.
class TPresnyModelOkna {
public:
    TPresnyModelOkna(QWidget *okno, TDialogy &dialogy);
    ~TPresnyModelOkna();

    // The second opinion for a restore, the model read from `priecinok` (empty: the default
    // folder). A missing model is asked about: a download empties `priecinok`, since the
    // model is then in the default folder, and a folder chosen goes into it. Null, having
    // told the user, when they declined, when the download failed or was cancelled, or when
    // the folder chosen holds no model. Throws EChybaModelu when the model is damaged.
    TPrehodnotitel *Priprav(std::string &priecinok);

    // Where a download comes from: the pinned model on the model hub unless set.
    void NastavZdroj(TModelNaHube zdroj) { zdroj_ = std::move(zdroj); }

    // Whether `priecinok` holds every file of the model.
    static bool JeModel(const std::string &priecinok);

private:
    // Asks what to do; true when `priecinok` now names a folder with the model.
    bool Zabezpec(std::string &priecinok);
    // True when the download came whole.
    bool Stiahni(const std::string &priecinok);

    QPointer<QWidget> okno_;
    TDialogy &dialogy_;
    std::optional<TModelNaHube> zdroj_;
    std::unique_ptr<TPresnyModel> model_;
    std::unique_ptr<TPresnePrehodnotenie> prehodnotenie_;
    std::string nacitany_;  // the folder that model_ came from
};
