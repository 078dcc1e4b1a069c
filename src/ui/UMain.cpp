#include "ui/UMain.h"

#include <exception>
#include <filesystem>
#include <new>
#include <system_error>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSessionManager>
#include <QSplitter>
#include <QVBoxLayout>

#include "platform/io_chyba.h"
#include "platform/textovy_subor.h"
#include "platform/zapisovac_riadkov.h"
#include "restoration/umiestnenie.h"
#include "settings/konfiguracia.h"
#include "settings/lexikon_suboru.h"
#include "ui/UAboutBox.h"
#include "ui/cakanie.h"
#include "ui/dialogy.h"
#include "ui/doplnanie_okna.h"
#include "ui/ikona.h"
#include "ui/mierka.h"
#include "ui/panel_vysledku.h"
#include "ui/presny_model_okna.h"
#include "ui/priebeh.h"
#include "ui/pusteny_subor.h"
#include "ui/ram_okna.h"
#include "ui/rozdelovac.h"
#include "ui/settings_dialog/UNastavenie.h"
#include "ui/styl.h"
#include "ui/textovy_panel.h"
#include "ui/titulok.h"

namespace {

// The designed place and outer size of the window.
const QRect kNavrh(Mierka(268), Mierka(116), Mierka(721), Mierka(575));

std::string CestaSuboru(const QString &cesta) {
    return QFile::encodeName(cesta).toStdString();
}

QString MenoSuboru(const QString &cesta) {
    return QFileInfo(cesta).fileName();
}

const QString kMimoWin1250 = QStringLiteral(
    "Text obsahuje znaky, ktoré sa v kódovaní Windows-1250 nedajú uložiť a zmenili by sa na "
    "„?“. Želáte si ho uložiť v UTF-8?");

// The format of a pane saved in `kodovanie`: its own, or the other encoding without the
// byte-order mark, with the pane's line ends.
TFormatSuboru FormatUlozenia(TFormatSuboru panel, TKodovanie kodovanie) {
    if (panel.kodovanie == kodovanie) return panel;
    return {kodovanie, false, panel.koniecLF};
}

// The diacritics mode that restores them.
constexpr std::uint8_t kDoplnitDiakritiku = 4;

template <class TPanel>
TPanel *VytvorPanel(QWidget *rodic, const char *meno, const QString &tip) {
    auto *p = new TPanel(rodic);
    p->setObjectName(QString::fromLatin1(meno));
    p->setToolTip(tip);
    p->setToolTipDuration(kTrvanieTipu);
    QFont pismo(QStringLiteral("MS Sans Serif"), 11);
    pismo.setStyleHint(QFont::SansSerif);
    p->setFont(pismo);
    p->setMinimumHeight(Mierka(10));
    return p;
}

}  // namespace

TFLexadra::TFLexadra(TDialogy &dialogy, QWidget *vlastnik)
    : QMainWindow(vlastnik),
      dialogy_(dialogy),
      presny_(std::make_unique<TPresnyModelOkna>(this, dialogy)) {
    VytvorOkno();
    VytvorMenu();
    Spusti([this] { FormCreate(); });
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TFLexadra::KoniecRelacie);
}

TFLexadra::~TFLexadra() {
    Spusti([this] { FormDestroy(); });
}

void TFLexadra::NastavZdrojPresnehoModelu(TModelNaHube zdroj) {
    presny_->NastavZdroj(std::move(zdroj));
}

void TFLexadra::VytvorOkno() {
    setObjectName(QStringLiteral("FLexadra"));
    setWindowTitle(QString::fromUtf16(kNazovProgramu));
    setWindowIcon(IkonaProgramu());
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    // The designed place is the frame's, which counts once the frame is known.
    setGeometry(kNavrh);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *rozlozenie = new QVBoxLayout(Panel1);
    rozlozenie->setContentsMargins(0, 0, 0, 0);

    Splitter = new TRozdelovac(Qt::Vertical, Panel1);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    Splitter->setHandleWidth(Mierka(4));
    Splitter->setOpaqueResize(true);
    Splitter->setChildrenCollapsible(false);
    rozlozenie->addWidget(Splitter);

    MSrcFile = VytvorPanel<TTextovyPanel>(Splitter, "MSrcFile", QStringLiteral("Zdrojový text."));
    MDestFile =
        VytvorPanel<TPanelVysledku>(Splitter, "MDestFile", QStringLiteral("Konvertovaný text."));
    // Silver for good, enabled or not; the source pane keeps the system's colour.
    QPalette paleta = MDestFile->palette();
    paleta.setColor(QPalette::All, QPalette::Base, QColor(192, 192, 192));
    MDestFile->setPalette(paleta);
    MDestFile->setEnabled(false);
    Splitter->addWidget(MSrcFile);
    Splitter->addWidget(MDestFile);
    // A taller or shorter window changes the result pane only.
    Splitter->setStretchFactor(0, 0);
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({Mierka(185), kNavrh.height()});
    setCentralWidget(Panel1);
    setTabOrder(MSrcFile, MDestFile);
    MSrcFile->setFocus();

    MSrcFile->installEventFilter(this);
    MDestFile->installEventFilter(this);
    // A file dropped anywhere on the window is opened; the panes leave files to it.
    setAcceptDrops(true);
}

QAction *TFLexadra::Prikaz(QWidget *kam, const char *meno, const QString &text,
                           void (TFLexadra::*obsluha)(), const QKeySequence &skratka) {
    auto *a = new QAction(text, this);
    a->setObjectName(QString::fromLatin1(meno));
    a->setShortcut(skratka);
    if (!skratka.isEmpty()) skratkyMenu_ << skratka;
    connect(a, &QAction::triggered, this,
            [this, obsluha] { Spusti([this, obsluha] { (this->*obsluha)(); }); });
    if (kam)
        kam->addAction(a);
    else
        menuBar()->addAction(a);
    return a;
}

void TFLexadra::VytvorMenu() {
    QMenuBar *MMMenu = menuBar();
    MMMenu->setObjectName(QStringLiteral("MMMenu"));
    // The window's small design font is meant for its contents; the menus keep the desktop's.
    MMMenu->setFont(QApplication::font(MMMenu));

    QMenu *subor = MMMenu->addMenu(QStringLiteral("&Súbor"));
    subor->setObjectName(QStringLiteral("Subor1"));
    Prikaz(subor, "Otvorit", QStringLiteral("&Otvoriť"), &TFLexadra::OtvoritClick,
           QKeySequence(Qt::CTRL | Qt::Key_O));
    subor->addSeparator();
    Prikaz(subor, "Uloizdrojovtext1", QStringLiteral("U&ložiť zdrojový text"),
           &TFLexadra::Uloizdrojovtext1Click);
    Prikaz(subor, "UlozitZdrojovyText", QStringLiteral("Uložiť &zdrojový text ako..."),
           &TFLexadra::UlozitZdrojovyTextClick);
    Prikaz(subor, "Uloikonvertovantext1", QStringLiteral("&Uložiť konvertovaný text"),
           &TFLexadra::Uloikonvertovantext1Click, QKeySequence(Qt::CTRL | Qt::Key_S));
    Prikaz(subor, "UlozitKonvertovanyText", QStringLiteral("Uložiť konvertovaný text &ako..."),
           &TFLexadra::UlozitKonvertovanyTextClick);
    subor->addSeparator();
    Prikaz(subor, "Koniec1", QStringLiteral("&Koniec"), &TFLexadra::Koniec1Click);

    QMenu *upravy = MMMenu->addMenu(QStringLiteral("Úpr&avy"));
    upravy->setObjectName(QStringLiteral("Upravy1"));
    Prikaz(upravy, "Vystrihnut", QStringLiteral("Vystrihnúť"), &TFLexadra::VystrihnutClick,
           QKeySequence(Qt::CTRL | Qt::Key_X));
    Prikaz(upravy, "Kopirovat", QStringLiteral("Kopírovať"), &TFLexadra::KopirovatClick,
           QKeySequence(Qt::CTRL | Qt::Key_C));
    Prikaz(upravy, "Prilepit", QStringLiteral("Prilepiť"), &TFLexadra::PrilepitClick,
           QKeySequence(Qt::CTRL | Qt::Key_V));
    Prikaz(upravy, "Odstranit", QStringLiteral("Odstrániť"), &TFLexadra::OdstranitClick,
           QKeySequence(Qt::Key_Delete));
    Prikaz(upravy, "VybratVsetko", QStringLiteral("Vybrať všetko"), &TFLexadra::VybratVsetkoClick,
           QKeySequence(Qt::CTRL | Qt::Key_A));
    upravy->addSeparator();
    DalsiNeistyVyraz = Prikaz(upravy, "DalsiNeistyVyraz", QStringLiteral("Ďalší neistý výraz"),
                              &TFLexadra::DalsiNeistyVyrazClick, QKeySequence(Qt::Key_F8));
    // Shift with the same key goes back; it is the window's, without an item of its own.
    PredchadzajuciNeistyVyraz =
        Prikaz(this, "PredchadzajuciNeistyVyraz", QString(),
               &TFLexadra::PredchadzajuciNeistyVyrazClick, QKeySequence(Qt::SHIFT | Qt::Key_F8));
    connect(MDestFile, &TPanelVysledku::NeisteZmenene, this, [this] {
        const bool su = MDestFile->Neiste().Pocet() > 0;
        DalsiNeistyVyraz->setEnabled(su);
        PredchadzajuciNeistyVyraz->setEnabled(su);
    });
    DalsiNeistyVyraz->setEnabled(false);
    PredchadzajuciNeistyVyraz->setEnabled(false);
    ZabudnutZapamataneTvary =
        Prikaz(upravy, "ZabudnutZapamataneTvary", QStringLiteral("Zabudnúť zapamätané tvary"),
               &TFLexadra::ZabudnutZapamataneTvaryClick);
    ZabudnutZapamataneTvary->setEnabled(false);
    connect(MDestFile, &TPanelVysledku::TvarZvoleny, this,
            [this](const QString &tvar) { Spusti([this, &tvar] { ZapamatajTvar(tvar); }); });
    upravy->addSeparator();
    Lmanietextu1 = Prikaz(upravy, "Lmanietextu1", QStringLiteral("Lámanie textu"),
                          &TFLexadra::Lmanietextu1Click);
    Lmanietextu1->setCheckable(true);

    Prikaz(nullptr, "Konvertovat", QStringLiteral("&Konvertovať"), &TFLexadra::KonvertovatClick);
    Prikaz(nullptr, "Nastavenie", QStringLiteral("&Nastavenie"), &TFLexadra::NastavenieClick);
    Prikaz(nullptr, "Pomoc", QStringLiteral("&Pomoc"), &TFLexadra::PomocClick);
}

bool TFLexadra::Spusti(const std::function<void()> &prikaz) {
    try {
        prikaz();
        return true;
    } catch (const std::bad_alloc &) {
        // A command fills the panes only once its result is whole, so they stay as they were.
        dialogy_.Chyba(QStringLiteral("Nedostatok pamäte."));
    } catch (const std::exception &e) {
        dialogy_.Chyba(QString::fromStdString(SpravaSBodkou(e.what())));
    }
    return false;
}

void TFLexadra::FormCreate() {
    SrcList.clear();
    DestList.clear();
    FNastavenie = new TFNastavenie(this);
    Volby = TNastavenie{};
    // Centred on its inner size until the window manager tells the frame's.
    UmiestniNastavenie(QMargins());
    // Resolved once, so that the file dialogs never move where the settings go.
    cestaKonfiguracie_ = CestaKonfiguracie();
    NacitajKonfiguraciu(Volby, cestaKonfiguracie_);
    NastavLamanie();
    NacitajLexikon();
}

void TFLexadra::NacitajLexikon() {
    cestaLexikonu_ = CestaLexikonu();
    const QString subor = QFile::decodeName(QByteArray::fromStdString(cestaLexikonu_));
    QString sprava;
    bool chyba = false;
    try {
        TNacitanyLexikon n = NacitajSuborLexikonu(cestaLexikonu_, true);
        NastavLexikon(std::move(n.lexikon));
        if (!n.zleRiadky.empty())
            sprava = QStringLiteral("Súbor zapamätaných tvarov ") + subor + QStringLiteral(": ") +
                     QString::fromStdString(SpravaOZlychRiadkoch(n.zleRiadky)) + u'.';
    } catch (const EInOutError &e) {
        chyba = true;
        sprava = QStringLiteral("Súbor zapamätaných tvarov ") + subor +
                 QStringLiteral(" sa nedá prečítať: ") +
                 QString::fromStdString(SpravaSBodkou(e.what()));
    }
    // Told once the window is up, not before it shows.
    if (!sprava.isEmpty())
        QMetaObject::invokeMethod(
            this,
            [this, sprava, chyba] {
                if (chyba)
                    dialogy_.Chyba(sprava);
                else
                    dialogy_.Upozornenie(sprava);
            },
            Qt::QueuedConnection);
}

void TFLexadra::NastavLexikon(TLexikon lexikon) {
    ZabudnutZapamataneTvary->setEnabled(!lexikon.Prazdny());
    // A new object each time: a restoring run holds the one it started with.
    lexikon_ = std::make_shared<const TLexikon>(std::move(lexikon));
}

void TFLexadra::ZapamatajTvar(const QString &tvar) {
    // The file is the user's: the lines that restoring cannot read stay in it as they were.
    if (auto n = ZapamatajVSubore(cestaLexikonu_, tvar.toStdU16String()))
        NastavLexikon(std::move(n->lexikon));
}

void TFLexadra::ZabudnutZapamataneTvaryClick() {
    if (dialogy_.Otazka(QStringLiteral("Zabudnúť všetky zapamätané tvary slov (%1)? Doplnenie "
                                       "diakritiky ich potom už nebude uprednostňovať.")
                            .arg(lexikon_->Pocet()),
                        false) != TOdpoved::Ano)
        return;
    ZabudniVSubore(cestaLexikonu_);
    NastavLexikon(TLexikon{});
}

void TFLexadra::FormActivate() {
    Lmanietextu1->setChecked(Volby.LamanieTextu);
}

void TFLexadra::FormDestroy() {
    delete FNastavenie;
    FNastavenie = nullptr;
    TRiadky().swap(SrcList);
    TRiadky().swap(DestList);
    UlozKonfiguraciu(Volby, cestaKonfiguracie_);
}

void TFLexadra::changeEvent(QEvent *e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TFLexadra::showEvent(QShowEvent *e) {
    QMainWindow::showEvent(e);
    if (!prveZobrazenie_) return;
    prveZobrazenie_ = false;
    // The designed size is the outer one. Until the settings dialog shows its own frame, the
    // main window's is the best guess of it.
    PockajNaRam(*this, [this](QMargins ram) {
        setGeometry(kNavrh.marginsRemoved(ram));
        if (!nastavenieZobrazene_) UmiestniNastavenie(ram);
    });
}

void TFLexadra::UmiestniNastavenie(QMargins ram) {
    const QSize obrazovka = QGuiApplication::primaryScreen()->geometry().size();
    const QSize dialog = FNastavenie->size().grownBy(ram);
    const TNastavenie stred =
        StartoveNastavenie(obrazovka.width(), obrazovka.height(), dialog.width(), dialog.height());
    Volby.Left = FNastavenie->Kopia.Left = stred.Left;
    Volby.Top = FNastavenie->Kopia.Top = stred.Top;
    FNastavenie->setGeometry(QRect(QPoint(Volby.Left, Volby.Top), dialog).marginsRemoved(ram));
}

void TFLexadra::closeEvent(QCloseEvent *e) {
    bool smie = false;
    Spusti([this, &smie] { smie = FormCloseQuery(); });
    e->setAccepted(smie);
}

void TFLexadra::KoniecRelacie(QSessionManager &relacia) {
    // The session ends the program by itself afterwards; here the user may still veto it.
    if (!relacia.allowsInteraction()) return;
    bool smie = false;
    Spusti([this, &smie] { smie = FormCloseQuery(); });
    relacia.release();
    if (!smie) relacia.cancel();
}

bool TFLexadra::eventFilter(QObject *objekt, QEvent *e) {
    // The menu's shortcuts win over the pane's own keys (Del with no selection deletes
    // nothing, Ctrl+A is "Vybrať všetko").
    if (e->type() == QEvent::ShortcutOverride && (objekt == MSrcFile || objekt == MDestFile)) {
        const auto *k = static_cast<QKeyEvent *>(e);
        const QKeySequence kluc(
            QKeyCombination(k->modifiers() & ~Qt::KeypadModifier, Qt::Key(k->key())));
        if (skratkyMenu_.contains(kluc)) {
            e->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(objekt, e);
}

void TFLexadra::dragEnterEvent(QDragEnterEvent *e) {
    if (PustenySubor(e->mimeData())) e->acceptProposedAction();
}

void TFLexadra::dragMoveEvent(QDragMoveEvent *e) {
    if (PustenySubor(e->mimeData())) e->acceptProposedAction();
}

void TFLexadra::dropEvent(QDropEvent *e) {
    const std::optional<QString> subor = PustenySubor(e->mimeData());
    if (!subor) return;
    e->acceptProposedAction();
    // Opened once the drop is over, so that its boxes do not hold up the program it came from.
    QMetaObject::invokeMethod(
        this, [this, cesta = *subor] { Otvor(cesta); }, Qt::QueuedConnection);
}

void TFLexadra::NastavLamanie() {
    const bool zapnute = Volby.LamanieTextu;
    MSrcFile->NastavZalamovanie(zapnute);
    MDestFile->NastavZalamovanie(zapnute);
    MSrcFile->NastavPosuvniky(zapnute);
    MDestFile->NastavPosuvniky(zapnute);
}

TTextovyPanel *TFLexadra::PanelSFokusom() const {
    if (MSrcFile->hasFocus()) return MSrcFile;
    if (MDestFile->hasFocus()) return MDestFile;
    return nullptr;
}

void TFLexadra::Koniec1Click() {
    close();
}

void TFLexadra::VystrihnutClick() {
    if (TTextovyPanel *p = PanelSFokusom()) p->cut();
}

void TFLexadra::KopirovatClick() {
    if (TTextovyPanel *p = PanelSFokusom()) p->copy();
}

void TFLexadra::PrilepitClick() {
    if (TTextovyPanel *p = PanelSFokusom()) p->paste();
}

void TFLexadra::OdstranitClick() {
    TTextovyPanel *p = PanelSFokusom();
    if (p && p->textCursor().hasSelection()) p->textCursor().removeSelectedText();
}

void TFLexadra::VybratVsetkoClick() {
    if (TTextovyPanel *p = PanelSFokusom()) p->selectAll();
}

void TFLexadra::Lmanietextu1Click() {
    Volby.LamanieTextu = !Volby.LamanieTextu;
    Lmanietextu1->setChecked(Volby.LamanieTextu);
    NastavLamanie();
}

void TFLexadra::KonvertovatClick() {
    // With no source lines the pass changes nothing, the working lists included.
    if (MSrcFile->PocetRiadkov() == 0) return;
    // The models first: a missing one leaves the panes and the lists as they were. Those of
    // the last restoring stay loaded, so the next one finds them at once. The precise model
    // comes after restoring's own, since it may have to be downloaded or found, which asks
    // the user.
    const bool doplnit = Volby.Diakritika == kDoplnitDiakritiku;
    if (doplnit) {
        TCakanie cakanie;
        modely_ = NacitajModely(JazykNastavenia(Volby.Jazyk), adresarModelov_);
        modely_.lexikon = lexikon_;
    }
    TPrehodnotitel *presne = nullptr;
    if (doplnit && Volby.Presne) {
        presne = presny_->Priprav(Volby.PresnyModel);
        if (!presne) return;
    }
    TCakanie cakanie;
    std::optional<TDoplnanieOkna> doplnanie;
    if (doplnit) doplnanie.emplace(Volby, modely_, presne);
    // The lines of the last run are rebuilt anyway; freed first, they never sit beside the
    // new ones. The previous result counts only in append mode.
    TRiadky().swap(SrcList);
    TRiadky predchadzajuci;
    if (Volby.VystupKonvertovanehoTextu == 1) predchadzajuci = MDestFile->Riadky();
    TRiadky zdroj = MSrcFile->Riadky();
    TPriebehKonverzie sDoplnanim;
    std::optional<TPriebeh> priebeh;
    if (doplnanie) {
        // Restoring is most of the work, filling the pane the rest. The bar follows the text
        // as restoring hands it on, so that it moves within one long line as well; the result
        // is about as long as the text restored.
        std::size_t jednotiek = 0;
        for (const TRiadky *r : {&predchadzajuci, &zdroj})
            for (const std::u16string &riadok : *r) jednotiek += riadok.size() + 1;
        priebeh.emplace(this, QStringLiteral("Dopĺňa sa diakritika..."), true);
        priebeh->Etapa(jednotiek, 80);
        sDoplnanim.beh = [&doplnanie, &priebeh](TCielVysledku &ciel) {
            return doplnanie->Beh(ciel, [&priebeh](std::size_t hotovo) { priebeh->Posun(hotovo); });
        };
    }
    try {
        if (!KonvertujText(std::move(zdroj), std::move(predchadzajuci), Volby, SrcList, DestList,
                           sDoplnanim))
            return;
    } catch (const TZrusenie &) {
        // Cancelled, the panes stay as they were, and the result's list with them.
        TRiadky().swap(SrcList);
        DestList = MDestFile->Riadky();
        return;
    }
    if (priebeh) priebeh->Etapa(0, 100);
    MDestFile->NahradRiadky(DestList);
    if (doplnanie) MDestFile->NastavNeiste(doplnanie->Znacky(DestList));
    MDestFile->NastavFormat(MSrcFile->Format());
    MDestFile->setEnabled(true);
}

void TFLexadra::DalsiNeistyVyrazClick() {
    if (MDestFile->VyberNeisty(true)) MDestFile->setFocus();
}

void TFLexadra::PredchadzajuciNeistyVyrazClick() {
    if (MDestFile->VyberNeisty(false)) MDestFile->setFocus();
}

void TFLexadra::NastavenieClick() {
    if (!nastavenieZobrazene_) {
        nastavenieZobrazene_ = true;
        // A dialog's frame may differ from the main window's (no resizing border, say).
        PockajNaRam(*FNastavenie, [this](QMargins ram) { UmiestniNastavenie(ram); });
    }
    FNastavenie->Kopia = Volby;
    if (FNastavenie->exec() == QDialog::Accepted) Volby = FNastavenie->Kopia;
    NastavLamanie();
    Lmanietextu1->setChecked(Volby.LamanieTextu);
}

void TFLexadra::PomocClick() {
    TAboutBox AboutBox(this, lexikon_->Pocet(),
                       QFile::decodeName(QByteArray::fromStdString(cestaLexikonu_)));
    AboutBox.exec();
}

void TFLexadra::OtvoritClick() {
    // The file's encoding is recognised; the dialog offers none.
    TKodovanie kodovanie = TKodovanie::Win1250;
    const std::optional<QString> cesta = dialogy_.Subor(TSuborovyDialog::ODOtvorit, kodovanie);
    if (!cesta) return;
    OtvoritSubor(*cesta);
}

bool TFLexadra::Otvor(const QString &cesta) {
    return Spusti([this, &cesta] { OtvoritSubor(cesta); });
}

void TFLexadra::OtvoritSubor(const QString &cesta) {
    TPoznamkySuboru poznamky;
    {
        TCakanie cakanie;
        const std::string subor = CestaSuboru(cesta);
        TPriebeh priebeh(this,
                         QStringLiteral("Otvára sa ") + MenoSuboru(cesta) + QStringLiteral("..."));
        // Reading the bytes is about a fifth of the work; filling the pane is the rest.
        // A file without a size (a pipe) shows no progress while it is read.
        std::error_code chyba;
        const std::uintmax_t velkost = std::filesystem::file_size(subor, chyba);
        priebeh.Etapa(chyba ? 0 : velkost, 20);
        const TFormatSuboru format = NacitajTextovySubor(
            subor, SrcList, [&priebeh](std::uint64_t precitane) { priebeh.Posun(precitane); },
            &poznamky);
        priebeh.Etapa(0, 100);
        MSrcFile->NahradRiadky(SrcList);
        MSrcFile->NastavFormat(format);
        setWindowTitle(TitulokOkna(cesta, format.kodovanie));
    }
    // Once the text is in the pane and the wait is over: what the file holds besides it.
    if (!poznamky.Prazdne()) dialogy_.Upozornenie(QString::fromStdString(TextPoznamok(poznamky)));
}

bool TFLexadra::ZapisPanel(TTextovyPanel *panel, const QString &cesta, TFormatSuboru format,
                           bool presne) {
    TCakanie cakanie;
    TPriebeh priebeh(this,
                     QStringLiteral("Ukladá sa ") + MenoSuboru(cesta) + QStringLiteral("..."));
    // Line by line from the pane into the file; flushing it to disk is the small rest.
    priebeh.Etapa(static_cast<std::uint64_t>(panel->PocetRiadkov()), 95);
    TZapisovacRiadkov zapis(CestaSuboru(cesta), format);
    std::uint64_t zapisane = 0;
    bool odmietnute = false;
    panel->PreRiadky([&](std::u16string_view riadok) {
        if (odmietnute) return;
        odmietnute = !zapis.Zapis(riadok) && presne;
        priebeh.Posun(++zapisane);
    });
    // The writer that is not finished leaves the old file as it was.
    if (odmietnute) return false;
    zapis.Dokonci();
    return true;
}

std::optional<TFormatSuboru> TFLexadra::UlozPanel(TTextovyPanel *panel, const QString &cesta,
                                                  TFormatSuboru format) {
    // Found out while writing, so that a Windows-1250 text costs no extra pass.
    if (ZapisPanel(panel, cesta, format, true)) return format;
    switch (dialogy_.Otazka(kMimoWin1250, true)) {
        case TOdpoved::Ano: format = FormatUlozenia(panel->Format(), TKodovanie::Utf8); break;
        case TOdpoved::Nie: break;
        case TOdpoved::Zrusit: return std::nullopt;
    }
    ZapisPanel(panel, cesta, format, false);
    return format;
}

bool TFLexadra::UlozitAko(TTextovyPanel *panel, std::optional<QString> &meno) {
    TKodovanie kodovanie = panel->Format().kodovanie;
    const std::optional<QString> cesta = dialogy_.Subor(
        panel == MSrcFile ? TSuborovyDialog::SDUlozitSrc : TSuborovyDialog::SDUlozitDest,
        kodovanie);
    if (!cesta) return false;
    // Asked whenever the name is taken, also by a file that may not be read.
    std::error_code chyba;
    if (std::filesystem::exists(CestaSuboru(*cesta), chyba) &&
        dialogy_.Otazka(QStringLiteral("Súbor ") + *cesta +
                            QStringLiteral(" už existuje. Želáte si ho prepísať?"),
                        false) != TOdpoved::Ano)
        return false;
    const std::optional<TFormatSuboru> format =
        UlozPanel(panel, *cesta, FormatUlozenia(panel->Format(), kodovanie));
    if (!format) return false;
    // The name becomes the pane's only once the file is written: a later plain save must not
    // overwrite a file that the user declined to overwrite.
    meno = cesta;
    panel->NastavFormat(*format);
    panel->NastavZmeneny(false);
    setWindowTitle(TitulokOkna(*cesta, format->kodovanie));
    return true;
}

void TFLexadra::UlozitPodMenom(TTextovyPanel *panel, std::optional<QString> &meno) {
    if (!meno) {
        UlozitAko(panel, meno);
        return;
    }
    const std::optional<TFormatSuboru> format = UlozPanel(panel, *meno, panel->Format());
    if (!format) return;
    panel->NastavFormat(*format);
    setWindowTitle(TitulokOkna(*meno, format->kodovanie));
    panel->NastavZmeneny(false);
}

bool TFLexadra::UlozitSrcAko() {
    return UlozitAko(MSrcFile, menoSrc_);
}

bool TFLexadra::UlozitDestAko() {
    return UlozitAko(MDestFile, menoDest_);
}

void TFLexadra::Uloizdrojovtext1Click() {
    UlozitPodMenom(MSrcFile, menoSrc_);
}

void TFLexadra::UlozitZdrojovyTextClick() {
    UlozitSrcAko();
}

void TFLexadra::Uloikonvertovantext1Click() {
    UlozitPodMenom(MDestFile, menoDest_);
}

void TFLexadra::UlozitKonvertovanyTextClick() {
    UlozitDestAko();
}

bool TFLexadra::FormCloseQuery() {
    if (!MDestFile->Zmeneny() || MDestFile->PocetRiadkov() == 0) return true;
    switch (dialogy_.Otazka(
        QStringLiteral("Konvertovaný text nie je uložený. Želáte si ho uložiť?"), true)) {
        case TOdpoved::Ano: return UlozitDestAko();
        case TOdpoved::Nie: return true;
        case TOdpoved::Zrusit: break;
    }
    return false;
}
