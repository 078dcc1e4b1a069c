#include "platform/atomicky_zapis.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "platform/io_chyba.h"
#include "platform/textovy_subor.h"

#include "spolocne/subory.h"

namespace {

namespace fs = std::filesystem;

class AtomickyZapis : public testing::Test {
protected:
    void SetUp() override {
        ciel_ = dir_ / "ciel.txt";
        std::ofstream(ciel_, std::ios::binary) << "stary obsah";
    }
    // Only the target is left in the folder: no temporary file.
    void OcakavajLenCiel() {
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    }
    int KodChyby(const fs::path &cesta) {
        try {
            ZapisAtomicky(cesta.string(), "novy");
        } catch (const EInOutError &e) {
            return e.Kod();
        }
        return 0;
    }
    TDocasnyPriecinok priecinok_{"lexadra-atom-"};
    const fs::path &dir_ = priecinok_.Cesta();
    fs::path ciel_;
};

TEST_F(AtomickyZapis, ReplacesAndKeepsPermissions) {
    fs::permissions(ciel_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ZapisAtomicky(ciel_.string(), "novy obsah");
    EXPECT_EQ(Obsah(ciel_), "novy obsah");
    EXPECT_EQ(fs::status(ciel_).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    OcakavajLenCiel();
}

TEST_F(AtomickyZapis, WritesThroughSymbolicLink) {
    fs::create_symlink("ciel.txt", dir_ / "odkaz.txt");
    ZapisAtomicky((dir_ / "odkaz.txt").string(), "cez odkaz");
    EXPECT_TRUE(fs::is_symlink(dir_ / "odkaz.txt"));
    EXPECT_EQ(Obsah(ciel_), "cez odkaz");
}

TEST_F(AtomickyZapis, PiecesOfAnySizeKeepTheirOrder) {
    // Large pieces bypass the buffer; small ones written before them must still go first.
    const std::string velky(700'000, 'v');
    TAtomickyZapis z(ciel_.string());
    z.Zapis("a");
    z.Zapis(velky);
    z.Zapis("b");
    z.Zapis(velky);
    z.Dokonci();
    EXPECT_EQ(Obsah(ciel_), "a" + velky + "b" + velky);
}

TEST_F(AtomickyZapis, UnfinishedWriteLeavesOldFile) {
    {
        TAtomickyZapis z(ciel_.string());
        z.Zapis(std::string(3 << 20, 'x'));
    }
    EXPECT_EQ(Obsah(ciel_), "stary obsah");
    OcakavajLenCiel();
}

TEST_F(AtomickyZapis, FailuresLeaveTargetUnchanged) {
    fs::permissions(ciel_, fs::perms::owner_read);
    EXPECT_EQ(KodChyby(ciel_), EACCES);
    EXPECT_EQ(Obsah(ciel_), "stary obsah");
    fs::create_directory(dir_ / "priecinok");
    EXPECT_EQ(KodChyby(dir_ / "priecinok"), EISDIR);
    EXPECT_EQ(KodChyby(dir_ / "chyba" / "a.txt"), ENOTDIR);
    EXPECT_EQ(KodChyby(ciel_ / "a.txt"), ENOTDIR);
    fs::remove(dir_ / "priecinok");
    OcakavajLenCiel();
}

// With SIGXFSZ at its default action, which ends the program unless the writer holds it.
TEST_F(AtomickyZapis, FileSizeLimitGivesIoErrorAndKeepsOldFile) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int kod = 0;
        try {
            ZapisAtomicky(ciel_.string(), std::string(1 << 20, 'x'));
        } catch (const EInOutError &e) {
            kod = e.Kod();
        }
        ::_exit(kod);
    }
    int stav = 0;
    ::waitpid(pid, &stav, 0);
    ASSERT_TRUE(WIFEXITED(stav)) << "signal " << WTERMSIG(stav);
    EXPECT_EQ(WEXITSTATUS(stav), EFBIG);
    EXPECT_EQ(SpravaSBodkou(SpravaChyby(EFBIG)), "I/O error 27.");
    EXPECT_EQ(Obsah(ciel_), "stary obsah");
    OcakavajLenCiel();
}

// A FIFO or a device is written straight into and stays what it is: a file renamed over it
// would take its place.
TEST_F(AtomickyZapis, WritesIntoFifoAndDeviceWithoutReplacingThem) {
    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A reader that is there already, so that the writer's open does not wait.
    const int citac = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(citac, 0);
    ZapisAtomicky(fifo.string(), "do rury");
    char b[64] = {};
    const ssize_t n = ::read(citac, b, sizeof b);
    ::close(citac);
    EXPECT_EQ(std::string(b, static_cast<std::size_t>(std::max<ssize_t>(n, 0))), "do rury");
    EXPECT_TRUE(fs::is_fifo(fifo));

    // A null device of the test's own where it may make one (the superuser may replace any
    // file), else the system's.
    fs::path zariadenie = dir_ / "null";
    const int fd = ::mknod(zariadenie.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0
                       ? ::open(zariadenie.c_str(), O_WRONLY)
                       : -1;
    if (fd >= 0)
        ::close(fd);
    else
        zariadenie = "/dev/null";
    ZapisAtomicky(zariadenie.string(), "nikam");
    EXPECT_TRUE(fs::is_character_file(zariadenie));
    for (const auto &f : fs::directory_iterator(dir_))
        EXPECT_EQ(f.path().filename().string().find(".lexadra-"), std::string::npos) << f.path();
}

// A save killed at any moment leaves the target with its old or its new bytes, and the
// temporary files that the killed saves leave behind do not stand in the way of a later save.
TEST_F(AtomickyZapis, SaveKilledAtRandomMomentsKeepsOldOrNewBytes) {
    const std::vector<std::u16string> a(200000,
                                        u"Prvá verzia riadku, dosť dlhá na to, aby zápis trval."),
        b(150000, u"Druhá verzia iného riadku.");
    UlozTextovySubor(ciel_.string(), a);
    const std::string bajtyA = Obsah(ciel_);
    UlozTextovySubor(ciel_.string(), b);
    const std::string bajtyB = Obsah(ciel_);

    auto ulozVDetskomProcese = [&](int i) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            UlozTextovySubor(ciel_.string(), i % 2 ? a : b);
            ::_exit(0);
        }
        return pid;
    };
    // Kill moments spread over about twice the time that one save takes here.
    const auto zaciatok = std::chrono::steady_clock::now();
    int stav = 0;
    ::waitpid(ulozVDetskomProcese(1), &stav, 0);
    const auto trvanie = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - zaciatok);
    std::mt19937 nahoda(12345);
    std::uniform_int_distribution<long> oneskorenie(0, 2 * trvanie.count());
    for (int i = 0; i < 30; ++i) {
        const pid_t pid = ulozVDetskomProcese(i);
        std::this_thread::sleep_for(std::chrono::microseconds(oneskorenie(nahoda)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &stav, 0);
        const std::string obsah = Obsah(ciel_);
        ASSERT_TRUE(obsah == bajtyA || obsah == bajtyB) << "after kill " << i;
    }
    UlozTextovySubor(ciel_.string(), {u"nakoniec"});
    EXPECT_EQ(Obsah(ciel_), "nakoniec\r\n");
}

}  // namespace
