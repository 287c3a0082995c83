#include "host/vm/diagnostics.h"
#include "qvrtc/host_vm.h"

#include <gtest/gtest.h>

#include <string>

namespace qvrtc::test {
namespace {

TEST(StandInVm, APoolTakesOnlyItsOwnBlocksAlongAndASecondFreeIsCounted) {
    const VmMemoryUse before = CurrentVmMemoryUse();
    VmContext* context = VmGetContext(0);
    VmPool* first = VmCreatePool(context);
    VmPool* second = VmCreatePool(context);
    char* dropped = VmStrDup(context, "dropped", first);
    auto* kept = static_cast<char*>(VmRealloc(context, VmStrDup(context, "kept", second), 1000, second));

    VmFreePool(context, first);
    // One block is left over: "dropped" went with its pool, and the reallocated "kept" is in the
    // other.
    EXPECT_EQ(CurrentVmMemoryUse().Blocks, before.Blocks + 1);
    EXPECT_STREQ(kept, "kept");
    // Its block is already gone, so this must raise BadFrees by one and change no other count.
    VmFree(context, dropped);
    VmFreePool(context, second);
    VmReleaseContext(context);
    EXPECT_EQ(CurrentVmMemoryUse(),
              (VmMemoryUse{before.Contexts, before.Pools, before.Blocks, before.BadFrees + 1}));
}

TEST(StandInVm, OpensLongPathsAndTellsASharingViolation) {
    // These 154 characters exceed the 128 that an OFSTRUCT has for a path.
    const std::string name = std::string(150, 'n') + ".txt";
    OFSTRUCT info;
    EXPECT_LT(VmOpenFile(name.c_str(), &info, OF_EXIST), 0);
    const HFILE file = VmOpenFile(name.c_str(), &info, OF_CREATE | OF_READWRITE | OF_SHARE_EXCLUSIVE);
    ASSERT_GE(file, 0);
    EXPECT_EQ(_lwrite(file, "text", 4), 4u);

    EXPECT_EQ(VmOpenFile(name.c_str(), &info, OF_READ), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, ERROR_SHARING_VIOLATION);
    // The exclusive handle has to be closed before the file can be deleted.
    _lclose(file);
    EXPECT_EQ(VmOpenFile(name.c_str(), &info, OF_DELETE), 1);
}

TEST(StandInVm, NamesTheDefaultPrinterSoThatItCanBeOpened) {
    char buffer[kVmPrinterBufferSize];
    char *driver, *device, *port;
    ASSERT_TRUE(VmGetDefaultPrinter(&driver, &device, &port, buffer));
    const HDC printer = CreateICA(driver, device, port, nullptr);
    // A name that did not open gives a null context and a capability of 0, which is not
    // DT_RASPRINTER.
    EXPECT_EQ(GetDeviceCaps(printer, TECHNOLOGY), DT_RASPRINTER);
    DeleteDC(printer);
}

} // namespace
} // namespace qvrtc::test
