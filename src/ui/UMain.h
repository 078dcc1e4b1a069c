#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QMainWindow>
#include <QMargins>
#include <QString>

#include "conversion/konvertuj_text.h"
#include "conversion/nastavenie.h"
#include "platform/kodovanie.h"
#include "restoration/beh_doplnania.h"
#include "restoration/lexikon.h"

class QAction;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QFrame;
class QMenu;
class QSessionManager;
class QSplitter;
class TDialogy;
class TFNastavenie;
class TPresnyModelOkna;
struct TModelNaHube;
class TPanelVysledku;
class TTextovyPanel;

// The main window: the source pane over the result pane, the menu with every command, the
// settings and the settings dialog. Creating it reads config.cfg from the current directory,
// destroying it writes the settings back there. The user's lexicon lives beside config.cfg:
// read at start, written whenever the user chooses a form for a doubtful word or forgets them
// all. Boxes and file dialogs go through `dialogy`,
// which must outlive the window.
class TFLexadra : public QMainWindow {
    Q_OBJECT
public:
    explicit TFLexadra(TDialogy &dialogy, QWidget *vlastnik = nullptr);
    ~TFLexadra() override;

    // Saves a pane under a name chosen in its save dialog. False when the dialog was
    // cancelled or the overwrite question answered "&No"; a failure throws EInOutError.
    bool UlozitSrcAko();
    bool UlozitDestAko();

    // Applies Volby.LamanieTextu to both panes.
    void NastavLamanie();

    // Opens a file into the source pane as "&Otvoriť" does with the file chosen: a failure
    // goes to the error box. False when it failed. For a file named at start or dropped.
    bool Otvor(const QString &cesta);

    // The folder that restoring diacritics loads its models from; empty (the default) looks
    // beside the program and in its share folder.
    void NastavAdresarModelov(const std::string &adresar) { adresarModelov_ = adresar; }

    // Where the precise mode downloads its model from when it is missing: the pinned model
    // on the model hub unless set.
    void NastavZdrojPresnehoModelu(TModelNaHube zdroj);

    TNastavenie Volby;
    TRiadky SrcList;
    TRiadky DestList;

protected:
    void changeEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *objekt, QEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    void VytvorOkno();
    void VytvorMenu();
    // A command in a menu, or in `kam` (the window: a shortcut alone), or on the menu bar.
    QAction *Prikaz(QWidget *kam, const char *meno, const QString &text,
                    void (TFLexadra::*obsluha)(), const QKeySequence &skratka = {});
    // Runs a command; a failure leaving it (input/output, a language model that cannot be
    // loaded) goes to the error box and the program goes on. False when it failed.
    bool Spusti(const std::function<void()> &prikaz);

    void FormCreate();
    void UmiestniNastavenie(QMargins ram);
    void FormActivate();
    bool FormCloseQuery();
    void FormDestroy();
    void KoniecRelacie(QSessionManager &relacia);

    void OtvoritClick();
    void Uloizdrojovtext1Click();
    void UlozitZdrojovyTextClick();
    void Uloikonvertovantext1Click();
    void UlozitKonvertovanyTextClick();
    void Koniec1Click();
    void VystrihnutClick();
    void KopirovatClick();
    void PrilepitClick();
    void OdstranitClick();
    void VybratVsetkoClick();
    void Lmanietextu1Click();
    void KonvertovatClick();
    void DalsiNeistyVyrazClick();
    void PredchadzajuciNeistyVyrazClick();
    void ZabudnutZapamataneTvaryClick();
    void NastavenieClick();
    void PomocClick();

    // Reads the lexicon at start; what it skipped is told once the window is up.
    void NacitajLexikon();
    // Records the form that the user chose for a doubtful word into the lexicon's file, as the
    // file stands now (another window may have written it since).
    void ZapamatajTvar(const QString &tvar);
    void NastavLexikon(TLexikon lexikon);

    // The pane with the keyboard focus, or none.
    TTextovyPanel *PanelSFokusom() const;
    bool UlozitAko(TTextovyPanel *panel, std::optional<QString> &meno);
    void UlozitPodMenom(TTextovyPanel *panel, std::optional<QString> &meno);
    void OtvoritSubor(const QString &cesta);
    // Writes the pane in `format`; when a Windows-1250 file cannot hold every character, asks
    // whether to write UTF-8 instead. The format written, none when the user cancelled.
    std::optional<TFormatSuboru> UlozPanel(TTextovyPanel *panel, const QString &cesta,
                                           TFormatSuboru format);
    // False, writing nothing, when `presne` and Windows-1250 cannot hold a character.
    bool ZapisPanel(TTextovyPanel *panel, const QString &cesta, TFormatSuboru format, bool presne);

    TDialogy &dialogy_;
    TFNastavenie *FNastavenie = nullptr;
    std::string cestaKonfiguracie_;
    std::optional<QString> menoSrc_;   // where the source pane was last saved under a new name
    std::optional<QString> menoDest_;  // the same for the result pane
    bool prveZobrazenie_ = true;
    bool nastavenieZobrazene_ = false;
    std::string adresarModelov_;
    TModely modely_;                            // of the last restoring
    std::unique_ptr<TPresnyModelOkna> presny_;  // the precise mode's, once asked for
    std::string cestaLexikonu_;
    std::shared_ptr<const TLexikon> lexikon_ = std::make_shared<const TLexikon>();

    QFrame *Panel1;
    TTextovyPanel *MSrcFile;
    QSplitter *Splitter;
    TPanelVysledku *MDestFile;
    QAction *Lmanietextu1;
    QAction *DalsiNeistyVyraz;
    QAction *PredchadzajuciNeistyVyraz;
    QAction *ZabudnutZapamataneTvary;
    QList<QKeySequence> skratkyMenu_;
};
