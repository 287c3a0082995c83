// A save is written beside the file that it replaces, which it takes the place of only once it is complete.
#include "support/file.h"

#include "qvrtc/host_vm.h"
#include "qvrtc/native_modes.h"
#include "support/scope.h"
#include "tests/harness/editor.h"
#include "tests/harness/imports.h"

#include <gmock/gmock.h>

#include <cstring>
#include <optional>
#include <string>

namespace qvrtc::test {
namespace {

using testing::ElementsAre;

struct Disk {
    int WritesThatFit = -1; // -1: all of them
    bool Lasting = false;   // whether it stays full, or only one write fails
    bool Struck = false;
};
Disk disk;

UINT WINAPI OnWrite(HFILE file, const char* bytes, UINT count);
const auto realWrite = Intercept("_lwrite", OnWrite);

// As on a disk that fills up, the write that fails may get some of its bytes there.
UINT WINAPI OnWrite(HFILE file, const char* bytes, UINT count) {
    const bool fails = disk.WritesThatFit >= 0 && disk.WritesThatFit-- == 0;
    if (!fails && !(disk.Struck && disk.Lasting)) return realWrite(file, bytes, count);
    return std::exchange(disk.Struck, true) ? 0 : realWrite(file, bytes, count / 2);
}

struct Format {
    const char* Name;
    UINT Save;
    UINT Load;
};

constexpr Format kFormats[] = {
    {"doc.rtf", SBM_SAVERTF, SBM_LOADRTF},
    {"doc.sbd", SBM_SAVEDOCUMENT, SBM_LOADDOCUMENT},
    {"doc.txt", SBM_SAVETEXT, SBM_LOADTEXT},
};

// A folder of its own, so that whatever a save leaves behind shows.
class Folder : Pinned {
public:
    Folder() { CreateDirectoryA(kName, nullptr); }
    ~Folder() {
        for (const std::string& name : FilesIn(kName)) {
            DeleteFileA(Path(name).c_str()) || RemoveDirectoryA(Path(name).c_str());
        }
        RemoveDirectoryA(kName);
    }
    static std::string Path(const std::string& name) { return std::string(kName) + "\\" + name; }
    static std::vector<std::string> Files() { return FilesIn(kName); }

private:
    static constexpr char kName[] = "saves";
};

std::string LargerDocument() {
    std::string text;
    for (int line = 0; line < 2000; ++line)
        text += "line " + std::to_string(line) + " of the larger document\n";
    text.pop_back();
    return text;
}

TEST(HostFileTest, ASaveThatFailsLeavesTheEarlierFileAsItWas) {
    const std::string larger = LargerDocument();
    for (const auto& [name, save, load] : kFormats) {
        for (const bool lasting : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << name << (lasting ? " on a full disk" : " after one failed write"));
            const Folder folder;
            const std::string path = Folder::Path(name);
            Editor editor;
            editor.SetText("the earlier document");
            ASSERT_TRUE(editor.Send(save, kCreateFileMode, path.c_str()));
            const std::string earlier = FileContents(path);
            editor.SetText(larger);

            for (int writes = 0;; ++writes) {
                SCOPED_TRACE(testing::Message() << "failing write " << writes);
                const ScopedValue failing(disk, {writes, lasting});
                editor.TakeNotifications();
                const bool saved = editor.Send(save, kCreateFileMode, path.c_str());
                EXPECT_THAT(Folder::Files(), ElementsAre(name));
                if (!disk.Struck) {
                    EXPECT_TRUE(saved);
                    break;
                }
                EXPECT_FALSE(saved);
                EXPECT_EQ(editor.Count(SBN_WRITEERROR), 1);
                ASSERT_TRUE(FileContents(path) == earlier);
            }
            Editor reader;
            EXPECT_TRUE(reader.Send(load, 0, path.c_str()));
            EXPECT_TRUE(reader.Text() == larger);
        }
    }
}

// The host reports no path beyond 127 bytes, and a real one opens none.
TEST(HostFileTest, AReplacementIsNamedBesideItsTargetAndWithinTheLongestPath) {
    constexpr std::size_t kLongestPath = OFS_MAXPATHNAME - 1;
    const Folder folder;
    OFSTRUCT parsed{};
    ASSERT_GE(VmOpenFile(Folder::Path("x").c_str(), &parsed, OF_PARSE), 0);
    const std::size_t folderPath = std::strlen(parsed.szPathName) - 1;
    for (const std::string name : {"a.rtf", "a-longer-name.rtf"}) {
        SCOPED_TRACE(name);
        const std::string inner = Folder::Path(std::string(kLongestPath - folderPath - name.size() - 1, 'f'));
        const std::string target = inner + "\\" + name;
        ASSERT_TRUE(CreateDirectoryA(inner.c_str(), nullptr));
        PutFile(target, "earlier");
        {
            HostFile replacement = HostFile::Replacing(target.c_str(), kCreateFileMode);
            ASSERT_TRUE(replacement.Write(AsBytes("later")));
            const std::vector<std::string> files = FilesIn(inner);
            ASSERT_EQ(files.size(), 2);
            for (const std::string& file : files) EXPECT_LE(file.size(), name.size());
            EXPECT_EQ(FileContents(target), "earlier");
            EXPECT_TRUE(replacement.Commit());
        }
        EXPECT_EQ(FileContents(target), "later");
        EXPECT_THAT(FilesIn(inner), ElementsAre(name));
        DeleteFileA(target.c_str());
        RemoveDirectoryA(inner.c_str());
    }
}

TEST(HostFileTest, ATargetThatCouldNotBeWrittenStillFailsAsBefore) {
    enum class Target { Folder, InUse, InMissingFolder };
    const std::pair<Target, WORD> kCases[] = {
        {Target::Folder, SBN_WRITEERROR},
        {Target::InUse, SBN_SHARINGVIOLATION},
        {Target::InMissingFolder, SBN_WRITEERROR},
    };
    Editor editor;
    editor.SetText("a document");
    for (const auto& [name, save, load] : kFormats) {
        for (const auto& [target, notification] : kCases) {
            SCOPED_TRACE(testing::Message() << name << " case " << static_cast<int>(target));
            const Folder folder;
            std::string path = Folder::Path(name);
            if (target == Target::Folder)
                CreateDirectoryA(path.c_str(), nullptr);
            else if (target == Target::InMissingFolder)
                path = Folder::Path("none\\") + name;
            else
                PutFile(path, "earlier");
            std::optional<HostFile> held;
            if (target == Target::InUse) held.emplace(path.c_str(), OF_READ | OF_SHARE_EXCLUSIVE);

            editor.TakeNotifications();
            EXPECT_FALSE(editor.Send(save, kCreateFileMode, path.c_str()));
            EXPECT_EQ(editor.Count(notification), 1);
            held.reset();
            const std::vector<std::string> kept = {name};
            EXPECT_EQ(Folder::Files(), target == Target::InMissingFolder ? std::vector<std::string>() : kept);
            if (target == Target::InUse) {
                EXPECT_EQ(FileContents(path), "earlier");
            }
        }
    }
}

} // namespace
} // namespace qvrtc::test
