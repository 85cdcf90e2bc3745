// The bounded file view on Windows: what the system itself allows under a
// mapped view, and faults that are not the view's.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/FileView.h"
#include "platform/Utf8Path.h"
#include "tests/platform/ViewFile.h"

namespace {

constexpr std::size_t kSize = testsupport::kViewFileSize;

// Windows (and Wine, which keeps its rule) refuses to shorten a file while a
// view of it is mapped, so such a view only changes by writes and growth.
TEST(FileViewWin32, TheSystemRefusesToShortenAMappedFile) {
    testsupport::TempDir dir;
    const std::vector<uint8_t> bytes = testsupport::ViewPattern(kSize);
    const std::string path = testsupport::WriteOldViewFile(dir, bytes);
    platform::FileView view;
    ASSERT_TRUE(view.Open(path));
    HANDLE other = ::CreateFileW(platform::Utf8Path(path).c_str(), GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    LARGE_INTEGER at{};
    at.QuadPart = 1000;
    ASSERT_TRUE(::SetFilePointerEx(other, at, nullptr, FILE_BEGIN));
    EXPECT_FALSE(::SetEndOfFile(other));
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_USER_MAPPED_FILE));
    ::CloseHandle(other);
    EXPECT_EQ(view.ByteAt(800'001), bytes[800'000]);
    EXPECT_FALSE(view.Changed());
}

// The handler takes only read faults of the view's copy routine: one raised
// anywhere else reaches the next handler in line.
TEST(FileViewWin32, AFaultOutsideTheViewsCopyIsPassedOn) {
    platform::InstallMappingGuard();
    static int seen = 0;
    PVOID next = ::AddVectoredExceptionHandler(0, [](EXCEPTION_POINTERS* fault) -> LONG {
        if (fault->ExceptionRecord->ExceptionCode != EXCEPTION_IN_PAGE_ERROR) return EXCEPTION_CONTINUE_SEARCH;
        ++seen;
        return EXCEPTION_CONTINUE_EXECUTION;
    });
    testsupport::TempDir dir;
    platform::FileView view;
    ASSERT_TRUE(view.Open(testsupport::WriteOldViewFile(dir, testsupport::ViewPattern(kSize))));
    // A read fault as the system raises one for a failed page, but from outside the copy.
    const ULONG_PTR details[2] = {0, 0};  // a read, of the address 0
    ::RaiseException(EXCEPTION_IN_PAGE_ERROR, 0, 2, details);
    ::RemoveVectoredExceptionHandler(next);
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(view.Changed());
    EXPECT_EQ(view.ByteAt(2), 7);
}

}  // namespace
