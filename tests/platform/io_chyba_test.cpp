/*
 * Checks how an error number becomes a message: some numbers have fixed texts, the others tried
 * here give "I/O error" with the number, and a closing full stop is added where needed.
 */
#include "platform/io_chyba.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace {

TEST(SpravaChyby, FixedTexts) {
    const struct {
        int kod;
        const char *sprava;
    } pripady[] = {
        {ENOENT, "File not found"},
        {ENOTDIR, "Invalid filename"},
        {EMFILE, "Too many open files"},
        {ENFILE, "Too many open files"},
        {EACCES, "File access denied"},
        {EPERM, "File access denied"},
        {EROFS, "File access denied"},
        {EISDIR, "File access denied"},
        {ENOSPC, "I/O error 28"},
        {EFBIG, "I/O error 27"},
        {EIO, "I/O error 5"},
    };
    for (const auto &p : pripady) EXPECT_EQ(SpravaChyby(p.kod), p.sprava) << p.kod;
}

// ENOENT alone does not tell whether the file or its folder is missing; ChybaSuboru turns it into
// ENOTDIR when the folder is not there.
TEST(SpravaChyby, MissingFolderIsInvalidFilename) {
    const auto tmp = std::filesystem::temp_directory_path();
    EXPECT_EQ(ChybaSuboru(ENOENT, (tmp / "nie-je-tu.txt").string()).Kod(), ENOENT);
    EXPECT_EQ(ChybaSuboru(ENOENT, (tmp / "nie-je-priecinok" / "a.txt").string()).Kod(), ENOTDIR);
    EXPECT_STREQ(ChybaSuboru(ENOENT, "/nie/je/tu.txt").what(), "Invalid filename");
}

// The letter d and the digit 8 have codes above that of the full stop and get one; "!" lies below
// it and does not. An empty text stays empty.
TEST(SpravaSBodkou, AddsStopAfterHigherCharacters) {
    EXPECT_EQ(SpravaSBodkou("File not found"), "File not found.");
    EXPECT_EQ(SpravaSBodkou("I/O error 28"), "I/O error 28.");
    EXPECT_EQ(SpravaSBodkou("Hotovo."), "Hotovo.");
    EXPECT_EQ(SpravaSBodkou("Hotovo!"), "Hotovo!");
    EXPECT_EQ(SpravaSBodkou(""), "");
}

}  // namespace
