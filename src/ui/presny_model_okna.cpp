/*
 * Gets the precise model ready for a restore, asking the user for it when its files are not there.
 * Priprav returns the loaded one if the folder is the same; otherwise it checks the files, lets
 * Zabezpec ask and perhaps call Stiahni, and then loads. An empty folder name stands for the
 * default folder throughout, so it is resolved before files are looked for. Stiahni blocks its
 * caller in a local event loop until the download reports its end.
 */
#include "ui/presny_model_okna.h"

#include <filesystem>

#include <QEventLoop>
#include <QFile>
#include <QProgressDialog>

#include "restoration/presny/presne_prehodnotenie.h"
#include "ui/cakanie.h"
#include "ui/dialogy.h"
#include "ui/titulok.h"

namespace {

constexpr const char *kSubory[] = {"config.json", "sentencepiece.bpe.model", "model.safetensors"};

QString NazovPriecinka(const std::string &cesta) {
    return QFile::decodeName(QByteArray::fromStdString(cesta));
}

// "1,1 GB", "5 MB": a size as the question and the progress say it.
QString Velkost(qint64 bajtov) {
    // Units are decimal and the comma is the Slovak one: 1 234 567 890 gives "1,2 GB" and 2 300
    // 000 gives "2,3 MB". From 10 MB up to 1 GB the fraction is cut off, so 12 900 000 gives "12
    // MB".
    if (bajtov >= 1'000'000'000)
        return QString::number(double(bajtov) / 1e9, 'f', 1).replace('.', ',') + " GB";
    if (bajtov >= 10'000'000) return QString::number(bajtov / 1'000'000) + " MB";
    return QString::number(double(bajtov) / 1e6, 'f', 1).replace('.', ',') + " MB";
}

const QString kNedoplnena = QStringLiteral("Diakritika sa nedoplnila.");

}  // namespace

TPresnyModelOkna::TPresnyModelOkna(QWidget *okno, TDialogy &dialogy)
    : okno_(okno), dialogy_(dialogy) {}

// Defined here because the header only declares the types that the two unique_ptr members delete.
// The members go in reverse order, so prehodnotenie_ goes before the model it was built from.
TPresnyModelOkna::~TPresnyModelOkna() = default;

bool TPresnyModelOkna::JeModel(const std::string &priecinok) {
    // With an error code, a path that cannot be examined counts as a missing file instead of
    // throwing. Only the presence of the files is checked, not their content.
    std::error_code e;
    for (const char *s : kSubory)
        if (!std::filesystem::is_regular_file(priecinok + "/" + s, e)) return false;
    return true;
}

TPrehodnotitel *TPresnyModelOkna::Priprav(std::string &priecinok) {
    const std::string kde = priecinok.empty() ? PredvolenyPriecinokPresnehoModelu() : priecinok;
    // The names are compared as text, so another spelling of the same folder loads the model
    // again. The result stays owned by this object and is replaced when another folder is loaded.
    if (prehodnotenie_ && nacitany_ == kde) return prehodnotenie_.get();
    if (!JeModel(kde) && !Zabezpec(priecinok)) return nullptr;
    // Worked out again, since Zabezpec may have emptied or changed `priecinok`.
    const std::string zdroj = priecinok.empty() ? PredvolenyPriecinokPresnehoModelu() : priecinok;
    // The old model goes first, so that two never sit in memory together.
    prehodnotenie_.reset();
    model_.reset();
    // Should loading throw, prehodnotenie_ is already null, so the next call tries again instead
    // of returning a half-made state; the name is set only once both objects exist.
    nacitany_.clear();
    TCakanie cakanie;
    model_ = OtvorPresnyModel(zdroj);
    prehodnotenie_ = std::make_unique<TPresnePrehodnotenie>(model_->model, model_->vlakna);
    nacitany_ = zdroj;
    return prehodnotenie_.get();
}

bool TPresnyModelOkna::Zabezpec(std::string &priecinok) {
    const TModelNaHube zdroj = zdroj_.value_or(PresnyModelNaHube());
    const std::string predvoleny = PredvolenyPriecinokPresnehoModelu();
    // The four values go in with one arg call, so a percent sign in a folder's name is not taken
    // for a placeholder.
    const QString otazka =
        QStringLiteral(
            "Presnejšie dopĺňanie potrebuje veľký jazykový model, ktorý v priečinku %1 nie je. "
            "Stiahnuť ho (asi %2) z %3 do priečinka %4? Ak ho už máte, vyberte jeho priečinok.")
            .arg(NazovPriecinka(priecinok.empty() ? predvoleny : priecinok),
                 Velkost(zdroj.Velkost()), zdroj.zaklad.host(), NazovPriecinka(predvoleny));
    switch (dialogy_.ChybajuciModel(otazka)) {
        case TZdrojModelu::Stiahnut:
            if (!Stiahni(predvoleny)) return false;
            // Empty means the default folder, which is where the download went. `priecinok`
            // changes only on the paths that return true.
            priecinok.clear();
            return true;
        case TZdrojModelu::Priecinok: {
            const std::optional<QString> zvoleny =
                dialogy_.Priecinok(QStringLiteral("Priečinok presného modelu"));
            if (!zvoleny) return false;
            const std::string cesta = QFile::encodeName(*zvoleny).toStdString();
            if (!JeModel(cesta)) {
                dialogy_.Chyba(QStringLiteral("V priečinku %1 nie je presný model (súbory "
                                              "config.json, sentencepiece.bpe.model a "
                                              "model.safetensors). ")
                                   .arg(*zvoleny) +
                               kNedoplnena);
                return false;
            }
            priecinok = cesta;
            return true;
        }
        case TZdrojModelu::Nic: break;
    }
    dialogy_.Upozornenie(QStringLiteral("Presný model nie je stiahnutý. ") + kNedoplnena +
                         QStringLiteral(" Presnejšie dopĺňanie sa vypína v nastavení na stránke "
                                        "„Diakritika“."));
    return false;
}

bool TPresnyModelOkna::Stiahni(const std::string &priecinok) {
    const TModelNaHube zdroj = zdroj_.value_or(PresnyModelNaHube());
    TStahovanieModelu stahovanie(zdroj, NazovPriecinka(priecinok));
    // Only %1 is filled here; %2 and %3 stay open, and each progress report fills them with the
    // sizes so far and in total.
    const QString text =
        QStringLiteral("Sťahuje sa presný model z %1...\n%2 z %3").arg(zdroj.zaklad.host());
    QProgressDialog priebeh(text.arg(Velkost(0), Velkost(zdroj.Velkost())),
                            QStringLiteral("Zrušiť"), 0, 1000, okno_);
    priebeh.setWindowTitle(QString::fromUtf16(kNazovProgramu));
    priebeh.setWindowModality(Qt::ApplicationModal);
    priebeh.setMinimumDuration(0);
    // Reaching the maximum must neither reset nor close the dialog: it stays until Skoncene tells
    // how the download ended.
    priebeh.setAutoReset(false);
    priebeh.setAutoClose(false);
    priebeh.setValue(0);
    QObject::connect(&stahovanie, &TStahovanieModelu::Posun, &priebeh,
                     [&priebeh, text](qint64 hotovo, qint64 spolu) {
                         // The bar counts thousandths: 550 MB of 1100 MB sets 500. An unknown
                         // total of 0 would divide by zero, so then only the label changes.
                         if (spolu > 0) priebeh.setValue(int(hotovo * 1000 / spolu));
                         priebeh.setLabelText(text.arg(Velkost(hotovo), Velkost(spolu)));
                     });
    QObject::connect(&priebeh, &QProgressDialog::canceled, &stahovanie, &TStahovanieModelu::Zrus);
    // Esc closes the dialog without "canceled"; it cancels all the same.
    QObject::connect(&priebeh, &QDialog::rejected, &stahovanie, &TStahovanieModelu::Zrus);
    QEventLoop slucka;
    std::optional<TStahovanieModelu::TKoniec> koniec;
    QString sprava;
    // Cancelling does not leave the loop by itself; only this signal does, so the outcome is set
    // by the time the loop quits.
    QObject::connect(&stahovanie, &TStahovanieModelu::Skoncene, &slucka,
                     [&](TStahovanieModelu::TKoniec k, const QString &s) {
                         koniec = k;
                         sprava = s;
                         slucka.quit();
                     });
    stahovanie.Zacni();
    // Skoncene may already have come during Zacni. A quit before exec has no effect, so entering
    // the loop then would wait for a signal that has passed.
    if (!koniec) slucka.exec();
    priebeh.hide();
    switch (*koniec) {
        case TStahovanieModelu::TKoniec::Hotovo: return true;
        case TStahovanieModelu::TKoniec::Zrusene:
            dialogy_.Upozornenie(QStringLiteral("Sťahovanie presného modelu je zrušené. ") +
                                 kNedoplnena);
            return false;
        case TStahovanieModelu::TKoniec::Chyba:
            dialogy_.Chyba(sprava + " " + kNedoplnena);
            return false;
    }
    return false;
}
