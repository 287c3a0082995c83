// A save is written beside the file that it replaces, which it takes the place of only once it is complete.
#include "support/file.h"

#include "qvrtc/host_vm.h"
#include "qvrtc/native_modes.h"
#include "support/scope.h"
#include "support/unique_handle.h"
#include "tests/harness/editor.h"
#include "tests/harness/imports.h"
#include "tests/harness/surroundings.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace qvrtc::test {
namespace {

using testing::ElementsAre;

constexpr std::size_t kLongestPath = OFS_MAXPATHNAME - 1;

struct Disk {
    int WritesThatFit = -1; // -1: all of them
    bool Lasting = false;   // whether the disk is full from then on, or only one write fails
    bool Struck = false;
};
Disk disk;
// A disk that has room for this many more bytes, whichever files they go into.
std::optional<std::uint64_t> roomPastEnds;

UINT WINAPI OnWrite(HFILE file, const char* bytes, UINT count);
const auto realWrite = Intercept("_lwrite", OnWrite);

// As on a disk that fills up, the write that fails may get some of its bytes there; and a full disk still
// takes bytes over those that a file has, but none past its end. Cutting a file off needs no room.
UINT WINAPI OnWrite(HFILE file, const char* bytes, UINT count) {
    if (roomPastEnds) {
        // Bytes past a file's end take room, and the room that they leave is only theirs until they are
        // written. Cutting a file off gives its room back.
        const HANDLE handle = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(file));
        const DWORD at = SetFilePointer(handle, 0, nullptr, FILE_CURRENT),
                    size = GetFileSize(handle, nullptr);
        const std::uint64_t within = at < size ? size - at : 0;
        if (count == 0) {
            const UINT cut = realWrite(file, bytes, count);
            if (cut == 0) *roomPastEnds += within;
            return cut;
        }
        const UINT fits = static_cast<UINT>(std::min<std::uint64_t>(count, within + *roomPastEnds));
        const UINT written = realWrite(file, bytes, fits);
        if (written != static_cast<UINT>(HFILE_ERROR) && written > within) *roomPastEnds -= written - within;
        return written;
    }
    if (count == 0) return realWrite(file, bytes, count);
    const bool fails = disk.WritesThatFit >= 0 && disk.WritesThatFit-- == 0;
    if (!fails && !(disk.Struck && disk.Lasting)) return realWrite(file, bytes, count);
    if (!std::exchange(disk.Struck, true)) return realWrite(file, bytes, count / 2);
    const HANDLE handle = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(file));
    const DWORD at = SetFilePointer(handle, 0, nullptr, FILE_CURRENT), size = GetFileSize(handle, nullptr);
    return realWrite(file, bytes, at < size ? std::min<UINT>(count, size - at) : 0);
}

// As OpenFile, which opens no path longer than the longest that it reports.
bool shortPathsOnly = false;
// Another program that, when this one first creates a file in the folder, has just made a file of that name.
std::string racedFolder;
// A folder where no new file may be made, and why: one whose files may be written but that takes no new one,
// or a full disk.
std::string closedFolder;
DWORD closedBecause = ERROR_ACCESS_DENIED;
// A file that another program takes hold of while it is being saved, just before the save would replace it.
std::string heldFromTheMove;
std::optional<UniqueHandle<HANDLE, CloseHandle>> heldSince;

void Race(const char* name, bool creating) {
    if (!creating || racedFolder.empty() || !std::string_view(name).starts_with(racedFolder)) return;
    PutFile(name, "another program's");
    racedFolder.clear();
}

// A name that another program makes a file under just as this one takes it, by a link or by opening it to
// make it, and what it writes.
enum class Moment { Linking, Opening };
std::string madeMeanwhile;
Moment madeWhen = Moment::Opening;
std::string writtenMeanwhile;

void MakeMeanwhile(const char* name, Moment moment) {
    if (moment != madeWhen || madeMeanwhile.empty() || madeMeanwhile != name) return;
    madeMeanwhile.clear();
    PutFile(name, writtenMeanwhile);
}

HFILE WINAPI OnOpenFile(const char* name, OFSTRUCT* info, UINT style);
const auto realOpenFile = Intercept("ROZA80.dll", 5770, OnOpenFile);

HFILE WINAPI OnOpenFile(const char* name, OFSTRUCT* info, UINT style) {
    char path[MAX_PATH];
    if (shortPathsOnly && GetFullPathNameA(name, MAX_PATH, path, nullptr) > kLongestPath) {
        info->nErrCode = ERROR_FILENAME_EXCED_RANGE;
        return HFILE_ERROR;
    }
    Race(name, style & OF_CREATE);
    return realOpenFile(name, info, style);
}

HANDLE WINAPI OnCreateFile(const char* name, DWORD access, DWORD sharing, SECURITY_ATTRIBUTES* security,
                           DWORD disposition, DWORD flags, HANDLE model);
const auto realCreateFile = Intercept("CreateFileA", OnCreateFile);

HANDLE WINAPI OnCreateFile(const char* name, DWORD access, DWORD sharing, SECURITY_ATTRIBUTES* security,
                           DWORD disposition, DWORD flags, HANDLE model) {
    Race(name, disposition == CREATE_NEW || disposition == CREATE_ALWAYS);
    if (disposition == OPEN_ALWAYS) MakeMeanwhile(name, Moment::Opening);
    if (disposition == CREATE_NEW && !closedFolder.empty() &&
        std::string_view(name).starts_with(closedFolder)) {
        SetLastError(closedBecause);
        return INVALID_HANDLE_VALUE;
    }
    return realCreateFile(name, access, sharing, security, disposition, flags, model);
}

BOOL WINAPI OnMoveFile(const char* from, const char* to, DWORD flags);
const auto realMoveFile = Intercept("MoveFileExA", OnMoveFile);

BOOL WINAPI OnMoveFile(const char* from, const char* to, DWORD flags) {
    if (!heldFromTheMove.empty() && heldFromTheMove == to)
        heldSince.emplace(realCreateFile(to, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                         OPEN_EXISTING, 0, nullptr));
    return realMoveFile(from, to, flags);
}

BOOL WINAPI OnCreateHardLink(const char* name, const char* existing, SECURITY_ATTRIBUTES* security);
const auto realCreateHardLink = Intercept("CreateHardLinkA", OnCreateHardLink);

// A program that opens a new file as soon as it appears, to take it up, and lets others read it but not
// delete it.
std::string openedOnArrival;
std::optional<UniqueHandle<HANDLE, CloseHandle>> openSinceArrival;

BOOL WINAPI OnCreateHardLink(const char* name, const char* existing, SECURITY_ATTRIBUTES* security) {
    MakeMeanwhile(name, Moment::Linking);
    const BOOL linked = realCreateHardLink(name, existing, security);
    if (linked && !openedOnArrival.empty() && openedOnArrival == name)
        openSinceArrival.emplace(
            realCreateFile(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    return linked;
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
    ~Folder() { Remove(kName); }
    static std::string Path(const std::string& name) { return std::string(kName) + "\\" + name; }
    static std::vector<std::string> Files() { return FilesIn(kName); }

private:
    static void Remove(const std::string& folder) {
        for (const std::string& name : FilesIn(folder)) {
            const std::string path = folder + "\\" + name;
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (!DeleteFileA(path.c_str())) Remove(path);
        }
        RemoveDirectoryA(folder.c_str());
    }

    static constexpr char kName[] = "saves";
};

// The text that a file of the format holds, as the editor reads it.
std::string Loaded(const Format& format, const std::string& path) {
    Editor reader;
    return reader.Send(format.Load, 0, path.c_str()) ? reader.Text() : "(unreadable)";
}

std::string LargerDocument() {
    std::string text;
    for (int line = 0; line < 2000; ++line)
        text += "line " + std::to_string(line) + " of the larger document\n";
    text.pop_back();
    return text;
}

// Wine makes no symbolic link of its own, but follows those of the file system; and deleting one there
// deletes the file that it leads to.
class SymbolicLink : Pinned {
public:
    SymbolicLink(const std::string& link, const std::string& target) : link_(link) {
        made_ = CreateSymbolicLinkA(link.c_str(), target.c_str(), 0) &&
                GetFileAttributesA(link.c_str()) != INVALID_FILE_ATTRIBUTES;
        if (made_) return;
        hostLink_ = link;
        std::string hostTarget = target;
        std::ranges::replace(hostLink_, '\\', '/');
        std::ranges::replace(hostTarget, '\\', '/');
        made_ = RunOnHost("ln -s '" + hostTarget + "' '" + hostLink_ + "'");
    }
    ~SymbolicLink() {
        if (made_) hostLink_.empty() ? DeleteFileA(link_.c_str()) : RunOnHost("rm '" + hostLink_ + "'");
    }
    explicit operator bool() const { return made_; }

private:
    std::string link_, hostLink_;
    bool made_ = false;
};

// The ways in which a save can reach the file that it replaces.
enum class Way { ByName, ByShortName, Held, HeldFromTheMove, ByHardLink, BySymbolicLink, InClosedFolder };

// The file that a save replaces, reached as the way says, and what the folder holds besides.
class SavedFile : Pinned {
public:
    SavedFile(Way way, const Format& format) : way_(way) {
        const std::string name =
            way == Way::ByShortName ? std::string("the longer ") + format.Name : format.Name;
        file_ = path_ = Folder::Path(name);
        if (way == Way::ByHardLink || way == Way::BySymbolicLink) {
            CreateDirectoryA(Folder::Path("real").c_str(), nullptr);
            file_ = Folder::Path("real\\") + name;
        }
        Editor editor;
        editor.SetText("the earlier document");
        made_ = editor.Send(format.Save, kCreateFileMode, file_.c_str());

        char alias[MAX_PATH];
        if (way == Way::ByShortName) {
            made_ = made_ && GetShortPathNameA(file_.c_str(), alias, sizeof alias) && path_ != alias;
            path_ = alias;
        } else if (way == Way::ByHardLink) {
            made_ = made_ && CreateHardLinkA(path_.c_str(), file_.c_str(), nullptr);
        } else if (way == Way::BySymbolicLink) {
            link_.emplace(path_, "real\\" + name);
            made_ = made_ && *link_;
        } else if (way == Way::Held) {
            held_.Reset(CreateFileA(file_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
            made_ = made_ && held_.Get() != INVALID_HANDLE_VALUE;
        }
        files_ = Folder::Files();
    }

    explicit operator bool() const { return made_; }
    const std::string& Path() const { return path_; }
    const std::string& File() const { return file_; }
    // Whether the file stays where it was, for the other names and programs that lead to it.
    bool KeepsItsPlace() const { return way_ != Way::ByName && way_ != Way::ByShortName; }
    // Whether anything beside the target has been left or lost.
    bool FolderAsItWas() const { return Folder::Files() == files_; }

    // Until the next save ends.
    void Prepare() const {
        heldSince.reset();
        heldFromTheMove = way_ == Way::HeldFromTheMove ? path_ : "";
        closedFolder = way_ == Way::InClosedFolder ? Folder::Path("") : "";
    }

private:
    Way way_;
    std::string path_, file_;
    std::vector<std::string> files_;
    std::optional<SymbolicLink> link_;
    UniqueHandle<HANDLE, CloseHandle> held_;
    bool made_ = false;
};

// Which file a name leads to.
std::uint64_t Identity(const std::string& path) {
    const UniqueHandle<HANDLE, CloseHandle> file(
        CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, 0, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    GetFileInformationByHandle(file.Get(), &information);
    return std::uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow;
}

TEST(HostFileTest, ASaveThatFailsLeavesTheEarlierFileAsItWasHoweverItIsReached) {
    constexpr std::pair<Way, const char*> kWays[] = {
        {Way::ByName, "by its name"},
        {Way::ByShortName, "by its short name"},
        {Way::Held, "held by another program"},
        {Way::HeldFromTheMove, "taken hold of during the save"},
        {Way::ByHardLink, "by a second hard link"},
        {Way::BySymbolicLink, "by a symbolic link"},
        {Way::InClosedFolder, "in a folder that takes no new file"},
    };
    const std::string larger = LargerDocument();
    for (const auto& [way, wayName] : kWays) {
        for (const auto& format : kFormats) {
            for (const bool lasting : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << format.Name << " " << wayName
                             << (lasting ? " on a disk that fills up" : " after one failed write"));
                const Folder folder;
                const SavedFile target(way, format);
                ASSERT_TRUE(target);
                const std::string earlier = FileContents(target.File());
                const std::uint64_t identity = Identity(target.File());
                Editor editor;
                editor.SetText(larger);

                for (int writes = 0;; ++writes) {
                    SCOPED_TRACE(testing::Message() << "failing write " << writes);
                    const ScopedValue failing(disk, {writes, lasting});
                    const ScopedValue closed(closedFolder), held(heldFromTheMove);
                    target.Prepare();
                    editor.TakeNotifications();
                    const bool saved = editor.Send(format.Save, kCreateFileMode, target.Path().c_str());
                    heldSince.reset();
                    EXPECT_TRUE(target.FolderAsItWas());
                    if (!saved) {
                        EXPECT_EQ(editor.Count(SBN_WRITEERROR), 1);
                        // Once lost, the earlier file is lost for the rest of the sweep.
                        if (FileContents(target.File()) == earlier) continue;
                        ADD_FAILURE() << "the earlier file is lost";
                        break;
                    }
                    EXPECT_EQ(editor.Count(SBN_WRITEERROR), 0);
                    EXPECT_TRUE(Loaded(format, target.Path()) == larger);
                    EXPECT_EQ(Identity(target.File()) == identity, target.KeepsItsPlace());
                    if (!disk.Struck) break;
                    PutFile(target.File(), earlier); // for the next save to be tried over
                }
            }
        }
    }
}

// A viewer may let others read, write and delete the file that it shows, and the save then cannot take its
// place by a move. A disk with room for the new file is still enough.
TEST(HostFileTest, ASaveOverAFileThatAnotherProgramHoldsNeedsRoomForOneCopy) {
    const std::string larger = LargerDocument();
    for (const DWORD sharing :
         {FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE}) {
        for (const auto& format : kFormats) {
            SCOPED_TRACE(testing::Message() << format.Name << " held with sharing " << sharing);
            const Folder folder;
            const std::string path = Folder::Path(format.Name), sized = Folder::Path("sized");
            Editor editor;
            editor.SetText(larger);
            ASSERT_TRUE(editor.Send(format.Save, kCreateFileMode, sized.c_str()));
            const std::uint64_t size = FileContents(sized).size();
            DeleteFileA(sized.c_str());
            PutFile(path, "earlier");
            const UniqueHandle<HANDLE, CloseHandle> held(
                CreateFileA(path.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0, nullptr));
            ASSERT_NE(held.Get(), INVALID_HANDLE_VALUE);
            {
                const ScopedValue room(roomPastEnds, size);
                EXPECT_TRUE(editor.Send(format.Save, kCreateFileMode, path.c_str()));
            }
            EXPECT_TRUE(Loaded(format, path) == larger);
            EXPECT_THAT(Folder::Files(), ElementsAre(format.Name));
        }
    }
}

// Programs that copy or synchronise files, and hosts that watch for changes, go by the time of the last
// write.
TEST(HostFileTest, ASaveThatFailsInPlaceLeavesTheEarlierFileItsTime) {
    constexpr FILETIME kEarlier{0x12345000, 0x01d00000};
    const std::string larger = LargerDocument();
    constexpr std::pair<Way, const char*> kWays[] = {
        {Way::Held, "held by another program"},
        {Way::ByHardLink, "by a second hard link"},
        {Way::InClosedFolder, "in a folder that takes no new file"},
    };
    for (const auto& [way, wayName] : kWays) {
        for (const auto& format : kFormats) {
            SCOPED_TRACE(testing::Message() << format.Name << " " << wayName);
            const Folder folder;
            const SavedFile target(way, format);
            ASSERT_TRUE(target);
            {
                const UniqueHandle<HANDLE, CloseHandle> file(
                    CreateFileA(target.File().c_str(), FILE_WRITE_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, 0, nullptr));
                ASSERT_TRUE(SetFileTime(file.Get(), nullptr, nullptr, &kEarlier));
            }
            const std::string earlier = FileContents(target.File());
            Editor editor;
            editor.SetText(larger);
            {
                const ScopedValue failing(disk, {0, true});
                const ScopedValue closed(closedFolder), held(heldFromTheMove);
                target.Prepare();
                EXPECT_FALSE(editor.Send(format.Save, kCreateFileMode, target.Path().c_str()));
            }
            EXPECT_EQ(FileContents(target.File()), earlier);
            WIN32_FILE_ATTRIBUTE_DATA data{};
            ASSERT_TRUE(GetFileAttributesExA(target.File().c_str(), GetFileExInfoStandard, &data));
            EXPECT_EQ(CompareFileTime(&data.ftLastWriteTime, &kEarlier), 0);
        }
    }
}

// A folder in the scratch folder whose path is `length` bytes longer, in one long name or in names that no
// shorter spelling exists for.
std::string InnerFolder(std::size_t length, bool shortNames) {
    std::string path = Folder::Path("");
    while (true) {
        std::size_t part = shortNames ? std::min<std::size_t>(8, length) : length;
        if (part < length && length - part < 2) part = length - 2;
        path.append(part, 'f');
        CreateDirectoryA(path.c_str(), nullptr);
        length -= part;
        if (length == 0) return path;
        path += '\\';
        --length;
    }
}

TEST(HostFileTest, AReplacementIsNamedBesideItsTargetAndWithinTheLongestPath) {
    const ScopedValue strict(shortPathsOnly, true);
    OFSTRUCT parsed{};
    ASSERT_GE(VmOpenFile(Folder::Path("x").c_str(), &parsed, OF_PARSE), 0);
    const std::size_t folderPath = std::strlen(parsed.szPathName) - 1;
    for (const bool shortNames : {false, true}) {
        for (const std::string name : {"a.rtf", "a-longer-name.rtf", "a"}) {
            SCOPED_TRACE(testing::Message() << name << (shortNames ? " in short names" : ""));
            // Each case has folders of its own, since the folders of another may lie inside its own.
            const Folder folder;
            const std::string inner = InnerFolder(kLongestPath - folderPath - name.size() - 1, shortNames);
            const std::string target = inner + "\\" + name;
            PutFile(target, "earlier");
            PutFile(inner + "\\~", "another program's");
            {
                HostFile replacement = HostFile::Replacing(target.c_str(), kCreateFileMode);
                ASSERT_TRUE(replacement.Write(AsBytes("later")));
                EXPECT_EQ(FilesIn(inner).size(), 3);
                EXPECT_EQ(FileContents(target), "earlier");
                EXPECT_TRUE(replacement.Commit());
            }
            EXPECT_EQ(FileContents(target), "later");
            EXPECT_THAT(FilesIn(inner), testing::UnorderedElementsAre(name, "~"));
        }
    }
}

TEST(HostFileTest, AReplacementTakesNoNameThatAnotherProgramHasJustTaken) {
    const Folder folder;
    const std::string target = Folder::Path("doc.rtf");
    PutFile(target, "earlier");
    {
        const ScopedValue racing(racedFolder, Folder::Path(""));
        HostFile replacement = HostFile::Replacing(target.c_str(), kCreateFileMode);
        ASSERT_TRUE(replacement.Write(AsBytes("later")));
        EXPECT_TRUE(replacement.Commit());
    }
    EXPECT_EQ(FileContents(target), "later");
    const std::vector<std::string> files = Folder::Files();
    ASSERT_EQ(files.size(), 2);
    for (const std::string& file : files) {
        if (file != "doc.rtf") {
            EXPECT_EQ(FileContents(Folder::Path(file)), "another program's");
        }
    }
}

TEST(HostFileTest, AReplacedFileKeepsItsAttributes) {
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    const Folder folder;
    const std::string target = Folder::Path("doc.rtf");
    PutFile(target, "earlier");
    ASSERT_TRUE(SetFileAttributesA(target.c_str(), kKept));
    {
        HostFile replacement = HostFile::Replacing(target.c_str(), kCreateFileMode);
        ASSERT_TRUE(replacement.Write(AsBytes("later")));
        EXPECT_TRUE(replacement.Commit());
    }
    EXPECT_EQ(FileContents(target), "later");
    // Wine may report what a name had before a file was moved onto it, but not to a search.
    WIN32_FIND_DATAA found;
    FindClose(FindFirstFileA(target.c_str(), &found));
    EXPECT_EQ(found.dwFileAttributes & kKept, kKept);
}

TEST(HostFileTest, ATargetThatCouldNotBeWrittenStillFailsAsBefore) {
    enum class Target { Folder, InUse, WriteDenied, InMissingFolder };
    const std::pair<Target, WORD> kCases[] = {
        {Target::Folder, SBN_WRITEERROR},
        {Target::InUse, SBN_SHARINGVIOLATION},
        {Target::WriteDenied, SBN_SHARINGVIOLATION},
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
            const bool inUse = target == Target::InUse || target == Target::WriteDenied;
            std::optional<HostFile> held;
            if (inUse)
                held.emplace(path.c_str(),
                             OF_READ | (target == Target::InUse ? OF_SHARE_EXCLUSIVE : OF_SHARE_DENY_WRITE));

            editor.TakeNotifications();
            EXPECT_FALSE(editor.Send(save, kCreateFileMode, path.c_str()));
            EXPECT_EQ(editor.Count(notification), 1);
            held.reset();
            const std::vector<std::string> kept = {name};
            EXPECT_EQ(Folder::Files(), target == Target::InMissingFolder ? std::vector<std::string>() : kept);
            if (inUse) {
                EXPECT_EQ(FileContents(path), "earlier");
            }
        }
    }
}

// A later document saved over the file, which is then the only one in its folder.
void ExpectSavedOver(const Format& format, const std::string& path) {
    Editor editor;
    editor.SetText("the later document");
    EXPECT_TRUE(editor.Send(format.Save, kCreateFileMode, path.c_str()));
    EXPECT_EQ(editor.Count(SBN_WRITEERROR), 0);
    EXPECT_EQ(Loaded(format, path), "the later document");
    EXPECT_THAT(Folder::Files(), ElementsAre(format.Name));
}

// Viewers keep a file open and let others read and write it meanwhile.
TEST(HostFileTest, ASaveGoesThroughWhileAnotherProgramSharesTheTarget) {
    for (const bool throughHost : {false, true}) {
        for (const auto& format : kFormats) {
            SCOPED_TRACE(testing::Message() << format.Name << (throughHost ? " held by the host" : " held"));
            const Folder folder;
            const std::string path = Folder::Path(format.Name);
            PutFile(path, "earlier");
            const UniqueHandle<HANDLE, CloseHandle> held(
                throughHost ? nullptr
                            : CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                          nullptr, OPEN_EXISTING, 0, nullptr));
            HostFile hostHeld(throughHost ? path.c_str() : nullptr, OF_READ | OF_SHARE_DENY_NONE);
            ASSERT_TRUE(throughHost ? static_cast<bool>(hostHeld) : held.Get() != INVALID_HANDLE_VALUE);

            ExpectSavedOver(format, path);
            // The other program finds the new document where it holds the earlier one.
            std::string seen(FileContents(path).size(), '\0');
            DWORD read = 0;
            if (throughHost) {
                read = hostHeld.Seek(0)
                           ? hostHeld.ReadSome(std::as_writable_bytes(std::span(seen))).value_or(0)
                           : 0;
            } else {
                SetFilePointer(held.Get(), 0, nullptr, FILE_BEGIN);
                ReadFile(held.Get(), seen.data(), seen.size(), &read, nullptr);
            }
            EXPECT_EQ(read, seen.size());
            EXPECT_EQ(seen, FileContents(path));
        }
    }
}

// A symbolic link that leads to no file yet stays a link too: the save makes the file that it leads to, and a
// save that fails makes none.
TEST(HostFileTest, ASaveWritesTheFileThatALinkLeadsToAndKeepsTheLink) {
    enum class Link { Symbolic, Hard, ToNoFile };
    constexpr std::pair<Link, const char*> kLinks[] = {
        {Link::Symbolic, "by a symbolic link"},
        {Link::Hard, "by a hard link"},
        {Link::ToNoFile, "by a symbolic link to no file"},
    };
    for (const auto& [kind, kindName] : kLinks) {
        for (const auto& format : kFormats) {
            SCOPED_TRACE(testing::Message() << format.Name << " " << kindName);
            const Folder folder;
            const std::string link = Folder::Path(format.Name), real = Folder::Path("real\\") + format.Name;
            CreateDirectoryA(Folder::Path("real").c_str(), nullptr);
            if (kind != Link::ToNoFile) PutFile(real, "earlier");
            std::optional<SymbolicLink> symbolicLink;
            if (kind != Link::Hard) symbolicLink.emplace(link, std::string("real\\") + format.Name);
            ASSERT_TRUE(kind != Link::Hard ? static_cast<bool>(*symbolicLink)
                                           : CreateHardLinkA(link.c_str(), real.c_str(), nullptr));

            Editor editor;
            if (kind == Link::ToNoFile) {
                // (Wine lists no link that leads to no file.)
                const std::vector<std::string> files = Folder::Files();
                editor.SetText(LargerDocument());
                const ScopedValue failing(disk, {0, true});
                EXPECT_FALSE(editor.Send(format.Save, kCreateFileMode, link.c_str()));
                EXPECT_EQ(Folder::Files(), files);
                EXPECT_THAT(FilesIn(Folder::Path("real")), testing::IsEmpty());
            }
            editor.SetText("the later document");
            EXPECT_TRUE(editor.Send(format.Save, kCreateFileMode, link.c_str()));
            EXPECT_EQ(Loaded(format, real), "the later document");
            PutFile(real, "changed where it lies");
            EXPECT_EQ(FileContents(link), "changed where it lies");
            EXPECT_THAT(Folder::Files(), testing::UnorderedElementsAre(format.Name, "real"));
            EXPECT_THAT(FilesIn(Folder::Path("real")), ElementsAre(format.Name));
        }
    }
}

// Another program may make the file that a link leads to just as the save makes it. The save then writes
// over that file as over any other, and one that fails leaves it as the other program wrote it.
TEST(HostFileTest, AFileThatALinkLeadsToAndThatAnotherProgramMakesMeanwhileIsReplacedWhole) {
    constexpr std::pair<Moment, const char*> kMoments[] = {
        {Moment::Linking, "as the save takes the name"},
        {Moment::Opening, "as the save makes the file through the link"},
    };
    // Longer than the later document, so that what is left of it shows, and shorter than the larger one, so
    // that writing that one needs room.
    const std::string another = "another program's" + std::string(4096, '.');
    const std::string larger = LargerDocument();
    for (const auto& [moment, momentName] : kMoments) {
        for (const auto& format : kFormats) {
            SCOPED_TRACE(testing::Message() << format.Name << " " << momentName);
            const Folder folder;
            const std::string link = Folder::Path(format.Name), real = Folder::Path("real\\") + format.Name;
            CreateDirectoryA(Folder::Path("real").c_str(), nullptr);
            const SymbolicLink symbolicLink(link, std::string("real\\") + format.Name);
            ASSERT_TRUE(symbolicLink);
            const ScopedValue when(madeWhen, moment);
            const ScopedValue written(writtenMeanwhile, another);
            Editor editor;
            {
                const ScopedValue meanwhile(madeMeanwhile, link);
                editor.SetText("the later document");
                EXPECT_TRUE(editor.Send(format.Save, kCreateFileMode, link.c_str()));
                EXPECT_TRUE(madeMeanwhile.empty());
                EXPECT_EQ(Loaded(format, real), "the later document");
                EXPECT_EQ(FileContents(real).find("another program's"), std::string::npos);
            }
            editor.SetText(larger);
            for (int writes = 0;; ++writes) {
                SCOPED_TRACE(testing::Message() << "failing write " << writes);
                DeleteFileA(real.c_str());
                const ScopedValue meanwhile(madeMeanwhile, link);
                const ScopedValue failing(disk, {writes, true});
                const bool saved = editor.Send(format.Save, kCreateFileMode, link.c_str());
                // (Wine lists no link that leads to no file.)
                EXPECT_THAT(Folder::Files(), testing::Each(testing::AnyOf(format.Name, "real")));
                if (saved) {
                    EXPECT_EQ(Loaded(format, real), larger);
                    if (!disk.Struck) break;
                } else if (madeMeanwhile.empty()) {
                    const std::string left = FileContents(real);
                    EXPECT_TRUE(left == another) << left.size() << " bytes: " << left.substr(0, 40);
                } else {
                    EXPECT_THAT(FilesIn(Folder::Path("real")), testing::IsEmpty());
                }
            }
        }
    }
}

// What a program that watches the folder hears of it, up to the change that names `last`: each change's
// action and name.
class FolderWatch : Pinned {
public:
    explicit FolderWatch(const std::string& folder)
        : folder_(CreateFileA(folder.c_str(), FILE_LIST_DIRECTORY,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr)),
          event_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
        watching_ = Listen();
    }
    explicit operator bool() const { return watching_; }

    std::vector<std::pair<DWORD, std::string>> Until(std::string_view last) {
        std::vector<std::pair<DWORD, std::string>> changes;
        DWORD count = 0;
        while (watching_ && GetOverlappedResult(folder_.Get(), &overlapped_, &count, TRUE) && count) {
            for (std::size_t at = 0;;) {
                const auto& change = *reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(buffer_ + at);
                char name[MAX_PATH] = {};
                WideCharToMultiByte(CP_ACP, 0, change.FileName, change.FileNameLength / sizeof(WCHAR), name,
                                    sizeof name - 1, nullptr, nullptr);
                changes.emplace_back(change.Action, name);
                if (changes.back().second == last) return changes;
                if (!change.NextEntryOffset) break;
                at += change.NextEntryOffset;
            }
            watching_ = Listen();
        }
        return changes;
    }

private:
    bool Listen() {
        ResetEvent(event_.Get());
        overlapped_ = {.hEvent = event_.Get()};
        return ReadDirectoryChangesW(folder_.Get(), buffer_, sizeof buffer_, FALSE,
                                     FILE_NOTIFY_CHANGE_FILE_NAME, nullptr, &overlapped_, nullptr);
    }

    UniqueHandle<HANDLE, CloseHandle> folder_, event_;
    OVERLAPPED overlapped_{};
    alignas(DWORD) std::byte buffer_[16384];
    bool watching_ = false;
};

// A program that watches the folder, such as one that takes up each new file there, hears of the target's
// name only once the document is whole under it, and never of a file of that name that goes again.
TEST(HostFileTest, AWatcherHearsOfANewTargetOnlyOnceItIsWhole) {
    for (const auto& format : kFormats) {
        SCOPED_TRACE(format.Name);
        const Folder folder;
        FolderWatch watch(Folder::Path(""));
        ASSERT_TRUE(watch);
        Editor editor;
        editor.SetText("the later document");
        ASSERT_TRUE(editor.Send(format.Save, kCreateFileMode, Folder::Path(format.Name).c_str()));
        PutFile(Folder::Path("last"), "");
        std::vector<DWORD> ofTarget;
        for (const auto& [action, name] : watch.Until("last"))
            if (name == format.Name) ofTarget.push_back(action);
        // (As a second name for the whole file, or the whole file moved there.)
        EXPECT_THAT(ofTarget, ElementsAre(testing::AnyOf(FILE_ACTION_ADDED, FILE_ACTION_RENAMED_NEW_NAME)));
    }
}

// A program that takes up each new file in the folder may open it the moment its name appears, and hold it
// while it reads. The save leaves no second name for the document behind, which would keep its bytes after
// the document is deleted and make every later save write it in place.
TEST(HostFileTest, ANewTargetOpenedAsItAppearsKeepsNoSecondName) {
    for (const auto& format : kFormats) {
        SCOPED_TRACE(format.Name);
        const Folder folder;
        const std::string path = Folder::Path(format.Name);
        Editor editor;
        editor.SetText("the later document");
        {
            const ScopedValue opened(openedOnArrival, path);
            EXPECT_TRUE(editor.Send(format.Save, kCreateFileMode, path.c_str()));
            openSinceArrival.reset();
        }
        EXPECT_EQ(Loaded(format, path), "the later document");
        EXPECT_THAT(Folder::Files(), ElementsAre(format.Name));
        DeleteFileA(path.c_str());
        EXPECT_THAT(Folder::Files(), testing::IsEmpty());
    }
}

// A folder may take no new file, and a disk may have room for bytes but none for a new file. Only those saves
// go into the target itself, and one that then finds no room either leaves the earlier file.
TEST(HostFileTest, WhereNoNewFileCanBeMadeOnlyForWantOfLeaveOrOfRoomForOneIsTheTargetWrittenInPlace) {
    struct Case {
        DWORD Reason;
        std::optional<std::uint64_t> Room; // for bytes past the files' ends
        bool Saved;
    };
    constexpr Case kCases[] = {
        {ERROR_ACCESS_DENIED, std::nullopt, true},
        {ERROR_DISK_FULL, std::nullopt, true},
        {ERROR_DISK_FULL, 0, false},
        {ERROR_WRITE_FAULT, std::nullopt, false},
    };
    for (const auto& format : kFormats) {
        for (const auto& [reason, room, saved] : kCases) {
            SCOPED_TRACE(testing::Message()
                         << format.Name << " refused with " << reason << ", room " << room.value_or(-1));
            const Folder folder;
            const std::string path = Folder::Path(format.Name);
            PutFile(path, "earlier");
            const ScopedValue closed(closedFolder, Folder::Path(""));
            const ScopedValue because(closedBecause, reason);
            const ScopedValue roomy(roomPastEnds, room);
            if (saved) {
                ExpectSavedOver(format, path);
                continue;
            }
            Editor editor;
            editor.SetText("the later document");
            EXPECT_FALSE(editor.Send(format.Save, kCreateFileMode, path.c_str()));
            EXPECT_EQ(editor.Count(SBN_WRITEERROR), 1);
            EXPECT_EQ(FileContents(path), "earlier");
            EXPECT_THAT(Folder::Files(), ElementsAre(format.Name));
        }
    }
}

TEST(HostFileTest, ADeviceIsWrittenDirectly) {
    const std::vector<std::string> before = FilesIn(".");
    for (const auto& format : kFormats) {
        SCOPED_TRACE(format.Name);
        Editor editor;
        editor.SetText("a document");
        EXPECT_TRUE(editor.Send(format.Save, kCreateFileMode, "NUL"));
        EXPECT_EQ(editor.Count(SBN_WRITEERROR), 0);
    }
    EXPECT_EQ(FilesIn("."), before);
}

} // namespace
} // namespace qvrtc::test
