/*
 * Checks EncipherFileInPlace and DecipherFile against an OpenSSL ECB reference, where opensslEcb's
 * last argument selects deciphering. The cipher text is the plain text padded with spaces to whole
 * 16-byte blocks, and deciphering returns that padded text. Other tests cover key-length rules,
 * empty and damaged files, and deciphering onto the source or over an existing target. They also
 * cover refused folders and missing paths, permissions, symbolic links, long names, concurrent
 * calls and the program folder's tmp folder. On Linux, a file size limit in a child process stands
 * in for a disk filling half-way; namesIn then shows which files remain.
 */
#include "core/cipher/filecipher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/base/programpaths.h"
#include "core/cipher/cipherkeys.h"
#include "support/opensslreference.h"
#include "support/tempfolder.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#endif

namespace ordalis {
namespace {

namespace fs = std::filesystem;
using test::namesIn;
using test::opensslEcb;
using test::patternBytes;
using test::readFile;
using test::spacePadded;
using test::writeFile;

// Exactly sixteen characters, so both functions use it as given.
constexpr std::string_view kKey = "Abcdefgh12345678";

class FileCipherTest : public ::testing::Test {
protected:
    void SetUp() override { setProgramFolder(home.path()); }
    void TearDown() override { setProgramFolder({}); }

    test::TempFolder home;    // no cipher.cfg: the built-in keys
    test::TempFolder work;
};

TEST_F(FileCipherTest, Fips197VectorThroughTheFilePath) {
    // A single full block needs no padding, so the file holds just the 16-byte result shown in
    // hex.
    const std::string key("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f", 16);
    const std::string plain("\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99\xaa\xbb\xcc\xdd\xee\xff", 16);
    const auto file = work / "block.bin";
    writeFile(file, plain);
    ASSERT_TRUE(EncipherFileInPlace(file, key));
    EXPECT_EQ(test::hexOf(readFile(file)), "69c4e0d86a7b0430d8cdb78070b4c55a");

    // The plain block comes back with no spaces, since it was already a whole block.
    ASSERT_TRUE(DecipherFile(file, work / "back.bin", key));
    EXPECT_EQ(readFile(work / "back.bin"), plain);
}

// Sizes around the block and the chunk borders, many not a multiple of 16.
TEST_F(FileCipherTest, MatchesOpensslForSizesAroundBlockAndChunkBorders) {
    constexpr std::size_t chunk = kFileCipherChunkSize;
    const std::vector<std::size_t> sizes = {0,
                                            1,
                                            15,
                                            16,
                                            17,
                                            31,
                                            32,
                                            33,
                                            chunk - 17,
                                            chunk - 1,
                                            chunk,
                                            chunk + 1,
                                            chunk + 15,
                                            chunk + 16,
                                            chunk + 17,
                                            2 * chunk,
                                            3 * chunk - 5,
                                            3 * chunk + 33};
    for (std::size_t size : sizes) {
        SCOPED_TRACE("size " + std::to_string(size));
        const std::string plain = patternBytes(size, static_cast<std::uint32_t>(size));
        const auto file = work / "plain.cfg";
        writeFile(file, plain);

        ASSERT_TRUE(EncipherFileInPlace(file, kKey));
        const std::string cipher = readFile(file);
        // (size + 15) / 16 * 16 rounds up to whole blocks: 0 stays 0, 16 stays 16, and 17 becomes
        // 32.
        EXPECT_EQ(cipher.size(), (size + 15) / 16 * 16);
        EXPECT_TRUE(cipher == opensslEcb(spacePadded(plain), kKey, false)) << "cipher text differs from openssl";

        const auto back = work / "back.cfg";
        ASSERT_TRUE(DecipherFile(file, back, kKey));
        EXPECT_TRUE(readFile(back) == spacePadded(plain)) << "deciphered text is not the space-padded plain text";
        // Only the two named files may remain, so neither call left a working copy.
        EXPECT_EQ(namesIn(work.path()), (std::set<std::string>{"back.cfg", "plain.cfg"}));
    }
}

TEST_F(FileCipherTest, DeciphersWhatOpensslEnciphered) {
    const std::string plain = spacePadded("#!version:1.0.0.1\naccount.1.enable = 1\n");
    const auto file = work / "device.res";
    // With no cipher.cfg in home, resourceKey() is the built-in resource key.
    writeFile(file, opensslEcb(plain, resourceKey(), false));
    ASSERT_TRUE(DecipherFile(file, work / "device.xml", resourceKey()));
    EXPECT_EQ(readFile(work / "device.xml"), plain);
}

TEST_F(FileCipherTest, ThirtyThreeBytesBecomeFortyEightAndDecipherWithFifteenSpaces) {
    const std::string plain(33, 'x');
    const auto file = work / "a.cfg";
    writeFile(file, plain);
    ASSERT_TRUE(EncipherFileInPlace(file, kKey));
    // 33 bytes need three blocks, 48 bytes, so 15 spaces fill the last block.
    EXPECT_EQ(fs::file_size(file), 48u);
    ASSERT_TRUE(DecipherFile(file, work / "b.cfg", kKey));
    EXPECT_EQ(readFile(work / "b.cfg"), plain + std::string(15, ' '));
}

TEST_F(FileCipherTest, EncipherWithKeyNotSixteenLongUsesTheDefaultFileKey) {
    const std::string plain = "account.1.label = Desk\n";
    // Keys of 15, 17 and 0 characters are all replaced by the built-in default file key, whereas
    // DecipherFile cuts a longer key and refuses a shorter one.
    for (std::string_view key :
         {std::string_view("123456789012345"), std::string_view("12345678901234567"), std::string_view("")}) {
        SCOPED_TRACE("key length " + std::to_string(key.size()));
        const auto file = work / "a.cfg";
        writeFile(file, plain);
        ASSERT_TRUE(EncipherFileInPlace(file, key));
        EXPECT_TRUE(readFile(file) == opensslEcb(spacePadded(plain), kBuiltInFileKey, false));
    }
}

TEST_F(FileCipherTest, DecipherTakesTheFirstSixteenCharactersAndRefusesShorterKeys) {
    const std::string plain = spacePadded("line key\n");
    const auto file = work / "a.res";
    writeFile(file, opensslEcb(plain, kKey, false));

    // The 17-character key is cut to its first sixteen, which equal kKey.
    ASSERT_TRUE(DecipherFile(file, work / "long.cfg", std::string(kKey) + "Z"));
    EXPECT_EQ(readFile(work / "long.cfg"), plain);

    EXPECT_FALSE(DecipherFile(file, work / "short.cfg", kKey.substr(0, 15)));
    EXPECT_FALSE(DecipherFile(file, work / "empty.cfg", ""));
    // The refused calls created no output, so only the source and the one good target exist.
    EXPECT_EQ(namesIn(work.path()), (std::set<std::string>{"a.res", "long.cfg"}));
}

TEST_F(FileCipherTest, EmptyFilesStayEmpty) {
    const auto file = work / "empty.cfg";
    writeFile(file, "");
    // A zero-byte file gets no padding block.
    ASSERT_TRUE(EncipherFileInPlace(file, kKey));
    EXPECT_EQ(fs::file_size(file), 0u);
    ASSERT_TRUE(DecipherFile(file, work / "out.cfg", kKey));
    EXPECT_EQ(fs::file_size(work / "out.cfg"), 0u);
}

TEST_F(FileCipherTest, CipherFileWithPartialLastBlockDeciphersItSpacePadded) {
    const std::string whole = opensslEcb(std::string(32, 'q'), kKey, false);
    // 32 whole cipher bytes plus a 4-byte partial block.
    const std::string damaged = whole + "tail";    // 36 bytes
    const auto file = work / "a.res";
    writeFile(file, damaged);
    ASSERT_TRUE(DecipherFile(file, work / "out", kKey));
    const std::string out = readFile(work / "out");
    ASSERT_EQ(out.size(), 48u);
    EXPECT_EQ(out.substr(0, 32), std::string(32, 'q'));
    // The partial block is space-padded to 16 and deciphered like any block. That gives 48 bytes,
    // whose last 16 equal what deciphering "tail" plus spaces yields.
    EXPECT_TRUE(out.substr(32) == opensslEcb(spacePadded("tail"), kKey, true));
}

TEST_F(FileCipherTest, DecipherOntoItsOwnSourceAndOverAnExistingTarget) {
    const std::string plain = spacePadded(patternBytes(1000));
    const auto file = work / "a.res";
    writeFile(file, opensslEcb(plain, kKey, false));
    writeFile(work / "old.cfg", std::string(5000, 'o'));

    // The 5000-byte target is replaced whole, not overwritten in part, and ends as the 1008 bytes
    // of padded plain text.
    ASSERT_TRUE(DecipherFile(file, work / "old.cfg", kKey));
    EXPECT_TRUE(readFile(work / "old.cfg") == plain);
    // Source and target are the same path, and the result is still the full plain text.
    ASSERT_TRUE(DecipherFile(file, file, kKey));
    EXPECT_TRUE(readFile(file) == plain);
}

TEST_F(FileCipherTest, DecipherFailuresCreateNothingAndKeepAnExistingTarget) {
    const auto cipherFile = work / "a.res";
    writeFile(cipherFile, opensslEcb(std::string(16, 'p'), kKey, false));
    writeFile(work / "kept.cfg", "old content");
    fs::create_directory(work / "folder");

    // Each call fails for a different reason: a missing source, a folder as source, a missing
    // source with a new target, a target in a missing folder, and a folder as target.
    EXPECT_FALSE(DecipherFile(work / "missing.res", work / "kept.cfg", kKey));
    EXPECT_FALSE(DecipherFile(work / "folder", work / "kept.cfg", kKey));    // unreadable source
    EXPECT_FALSE(DecipherFile(work / "missing.res", work / "new.cfg", kKey));
    EXPECT_FALSE(DecipherFile(cipherFile, work / "no-such-folder" / "out.cfg", kKey));
    EXPECT_FALSE(DecipherFile(cipherFile, work / "folder", kKey));    // target is a folder

    EXPECT_EQ(readFile(work / "kept.cfg"), "old content");
    EXPECT_EQ(namesIn(work.path()), (std::set<std::string>{"a.res", "folder", "kept.cfg"}));
    // Nothing was written into the folder either, so no working file was placed there.
    EXPECT_TRUE(fs::is_empty(work / "folder"));
}

TEST_F(FileCipherTest, EncipherLeavesFoldersAndMissingFilesAlone) {
    fs::create_directory(work / "folder");
    EXPECT_FALSE(EncipherFileInPlace(work / "folder", kKey));
    EXPECT_FALSE(EncipherFileInPlace(work / "missing.cfg", kKey));
    EXPECT_FALSE(EncipherFileInPlace(work / "no-such-folder" / "a.cfg", kKey));
    // The refused calls created no file, and the folder is left in place.
    EXPECT_EQ(namesIn(work.path()), (std::set<std::string>{"folder"}));
}

TEST_F(FileCipherTest, EncipherKeepsPermissionsAndFollowsSymbolicLinks) {
    const auto file = work / "a.cfg";
    writeFile(file, "abc");
    const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(file, mode);
    fs::create_symlink(file, work / "link.cfg");

    // Enciphering through the link changes the file it points to. The link stays a link and the
    // file keeps its mode.
    ASSERT_TRUE(EncipherFileInPlace(work / "link.cfg", kKey));
    EXPECT_TRUE(fs::is_symlink(work / "link.cfg"));
    EXPECT_EQ(fs::status(file).permissions(), mode);
    EXPECT_TRUE(readFile(file) == opensslEcb(spacePadded("abc"), kKey, false));
    EXPECT_EQ(namesIn(work.path()), (std::set<std::string>{"a.cfg", "link.cfg"}));
}

TEST_F(FileCipherTest, LongestFileNamesStillWork) {
    const std::string name = std::string(250, 'n') + ".cfg";    // 254 bytes, near the usual limit of 255
    writeFile(work / name, "abc");
    ASSERT_TRUE(EncipherFileInPlace(work / name, kKey));
    // The 254-byte name is both source and target here, and afterwards only that name remains.
    ASSERT_TRUE(DecipherFile(work / name, work / name, kKey));
    EXPECT_EQ(readFile(work / name), spacePadded("abc"));
    EXPECT_EQ(namesIn(work.path()), (std::set<std::string>{name}));
}

TEST_F(FileCipherTest, ConcurrentEncipherInOneFolderKeepsEveryFileApart) {
    constexpr int kFiles = 24;
    for (int i = 0; i < kFiles; ++i) writeFile(work / (std::to_string(i) + ".cfg"), patternBytes(5000 + i, i));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            // Thread t takes files t, t+4, t+8 and so on, so each file is enciphered once. Results
            // are checked afterwards by reading every file.
            for (int i = t; i < kFiles; i += 4) EncipherFileInPlace(work / (std::to_string(i) + ".cfg"), kKey);
        });
    }
    for (auto& thread : threads) thread.join();
    for (int i = 0; i < kFiles; ++i) {
        SCOPED_TRACE(i);
        const auto cipher = readFile(work / (std::to_string(i) + ".cfg"));
        EXPECT_TRUE(cipher == opensslEcb(spacePadded(patternBytes(5000 + i, i)), kKey, false));
    }
    // Exactly kFiles names remain, so no thread left a working file or clashed with another's.
    EXPECT_EQ(namesIn(work.path()).size(), static_cast<std::size_t>(kFiles));
}

TEST_F(FileCipherTest, TempFolderIsCreatedInTheProgramFolder) {
    // tmp must not exist before the first call. TempFolder creates it, and a second call returns
    // the same path.
    EXPECT_FALSE(fs::exists(home / "tmp"));
    EXPECT_EQ(TempFolder(), home / "tmp");
    EXPECT_TRUE(fs::is_directory(home / "tmp"));
    EXPECT_EQ(TempFolder(), home / "tmp");
}

#if defined(__linux__)
// A write failure half-way (the file size limit stands in for a full disk),
// in a child process so the limit does not reach the test runner.
int childWithFileSizeLimit(rlim_t limit, const std::function<bool()>& job) {
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // process, so the job can report failure.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit bounds{limit, limit};
    // Exit code 10 marks that the limit could not be set, apart from the job's 0 and 1.
    if (setrlimit(RLIMIT_FSIZE, &bounds) != 0) _exit(10);
    // Each job returns the negation of its call, so exit code 0 means the call failed as the test
    // expects.
    _exit(job() ? 0 : 1);
}

TEST_F(FileCipherTest, WriteFailureInEncipherRemovesThePlainFileOrKeepsItWhenAsked) {
    // Three chunks plus 5 bytes is more than the two-chunk limit, so the write fails part-way.
    const std::string plain = patternBytes(3 * kFileCipherChunkSize + 5);
    const auto file = work / "a.cfg";

    writeFile(file, plain);
    EXPECT_EXIT(childWithFileSizeLimit(kFileCipherChunkSize * 2, [&] { return !EncipherFileInPlace(file, kKey); }),
                ::testing::ExitedWithCode(0), "");
    // By default a failed encipher removes the plain file too, so the folder ends empty.
    EXPECT_TRUE(namesIn(work.path()).empty()) << "no plain copy and no working file may remain";

    writeFile(file, plain);
    EXPECT_EXIT(childWithFileSizeLimit(kFileCipherChunkSize * 2,
                                       [&] { return !EncipherFileInPlace(file, kKey, PlainFileOnFailure::Keep); }),
                ::testing::ExitedWithCode(0), "");
    // With PlainFileOnFailure::Keep, the plain file survives unchanged.
    EXPECT_TRUE(readFile(file) == plain);
    EXPECT_EQ(namesIn(work.path()), (std::set<std::string>{"a.cfg"}));
}

TEST_F(FileCipherTest, WriteFailureInDecipherKeepsTheOldTargetAndLeavesNoWorkingFile) {
    const auto source = work / "big.res";
    writeFile(source, patternBytes(2 * kFileCipherChunkSize));
    writeFile(work / "out.cfg", "previous");
    // The limit is a little over one chunk, so writing the two-chunk output fails after the first
    // chunk.
    EXPECT_EXIT(childWithFileSizeLimit(kFileCipherChunkSize + 100,
                                       [&] { return !DecipherFile(source, work / "out.cfg", kKey); }),
                ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readFile(work / "out.cfg"), "previous");
    EXPECT_EQ(namesIn(work.path()), (std::set<std::string>{"big.res", "out.cfg"}));
}
#endif

}    // namespace
}    // namespace ordalis
