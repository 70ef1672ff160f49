/*
 * Checks the version resource of the built program as Windows reports it. The fixture loads the
 * whole block into memory before each test, and the tests then query that copy for the fixed
 * numbers, the named strings and the list of translations. Query results point into the block, so
 * they hold only as long as the fixture does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <windows.h>

// What Explorer's Properties page and installers read from tessaro.exe,
// through the version API itself rather than our own reading of the file.
namespace {

class VersionInfo : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::wstring path = TESSARO_EXE;
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
        // A fatal failure in SetUp keeps the test body from running, so no test queries an empty
        // block.
        ASSERT_NE(size, 0u) << "no version block in " << TESSARO_EXE_UTF8;
        FBlock.resize(size);
        ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, FBlock.data()));
    }

    std::wstring String(const wchar_t* name)
    {
        void* value = nullptr;
        UINT length = 0;
        // The table's name is language and code page in hexadecimal: 0409 is US English and 04E4
        // is 1252.
        const std::wstring key = std::wstring(L"\\StringFileInfo\\040904E4\\") + name;
        if (!VerQueryValueW(FBlock.data(), key.c_str(), &value, &length) || length == 0) {
            return L"<missing>";
        }
        // The length counts the closing null: "1.02" is reported as 5 and gives 4 characters. A
        // length of 0 has been turned away above, so the subtraction cannot wrap.
        return std::wstring(static_cast<const wchar_t*>(value), length - 1);
    }

    std::vector<char> FBlock;
};

TEST_F(VersionInfo, FileAndProductVersionAreOnePointTwo)
{
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(FBlock.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // MAKELONG takes the low word first, so (2, 1) is 0x00010002: major version 1 in the high
    // word, minor version 2 in the low one.
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(2, 1));
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(2, 1));
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST_F(VersionInfo, StringsReadBackInUsEnglishWindows1252)
{
    struct Entry {
        const wchar_t* Name;
        const wchar_t* Value;
    };
    const Entry expected[] = {
        { L"CompanyName", L"Tessaro Storage" },
        { L"FileDescription", L"Tessaro" },
        { L"FileVersion", L"1.02" },
        { L"InternalName", L"tessaro" },
        { L"LegalCopyright", L"Copyright (C) 2024 Tessaro Storage" },
        { L"OriginalFilename", L"tessaro.exe" },
        { L"ProductName", L"Tessaro" },
        { L"ProductVersion", L"1.02" },
    };
    for (const Entry& entry : expected) {
        // The names are plain ASCII, so copying them character by character into a narrow string
        // for the message loses nothing.
        EXPECT_EQ(String(entry.Name), entry.Value)
            << "string " << std::string(entry.Name, entry.Name + wcslen(entry.Name));
    }

    struct Translation {
        WORD Language;
        WORD CodePage;
    }* translation = nullptr;
    // For this query the length is in bytes: two entries of two WORDs each make 8.
    UINT length = 0;
    ASSERT_TRUE(
        VerQueryValueW(FBlock.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
    // US English first, then a table for each of the brand's languages: German.
    ASSERT_EQ(length, 2 * sizeof(Translation));
    EXPECT_EQ(translation[0].Language, 0x0409);
    EXPECT_EQ(translation[0].CodePage, 1252);
    EXPECT_EQ(translation[1].Language, 0x0407);
    EXPECT_EQ(translation[1].CodePage, 1252);
}

} // namespace
