// The terminfo database is searched exactly as unibilium's own search does it:
// the same places in the same order, the same stops. Each layout is searched
// both ways and must give the same entry, or nothing both times.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/crafted_terminfo.h"
#include "support/file_tree.h"
#include "terminal/terminfo/terminfo_database.h"

namespace vexaline {
namespace {

using testing::ByCaseName;
using testing::CompiledXtermWith;
using testing::FileTree;

// What a file of the layout holds: an entry told apart by its bell string,
// bytes that are no entry, or a directory where a file would be.
enum class Holds { Entry, Junk, Directory };

// Holds defaults to Entry, so a case can write {"t/v/vxp"} for a good entry and name the kind only
// for junk or a directory.
struct Placed {
    const char* path;  // below the tree's root
    Holds holds = Holds::Entry;
};

// One layout of files with the environment and terminal type to search it by. Trailing members may
// be left out: a case then has a home directory, no TERMINFO_DIRS, the type vxp, and expects an
// entry.
struct SearchCase {
    const char* name;
    // The order matters only for telling entries apart, as each good entry is numbered by its
    // place among the good ones.
    std::vector<Placed> files;
    // Below the tree's root; nullptr leaves the variable unset.
    const char* terminfo = nullptr;
    const char* home = "home";
    // Taken as it stands, "{}" replaced by the tree's root.
    const char* terminfoDirs = nullptr;
    const char* type = "vxp";
    // Keeps a case from passing merely because both searches came back with nothing.
    bool found = true;  // what unibilium itself gives, checked too
};

// The process's variable, put back as it was when the case ends.
class ScopedVariable {
  public:
    // The old value is copied into a string before Set runs, since changing the environment may
    // invalidate the pointer getenv returned.
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        Set(value);
    }
    ~ScopedVariable() { Set(old_); }
    // A copy would put the old value back a second time, possibly over a later change.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    // No value removes the variable, while an empty string sets it to empty. The searches tell the
    // two apart: an empty TERMINFO_DIRS searches nothing, an unset one leaves the system
    // directories.
    void Set(const std::optional<std::string>& value) const {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // Only the pointer is kept, so the name must outlive the object; the test passes literals.
    const char* name_;
    std::optional<std::string> old_;
};

// Turns an entry into its compiled bytes, so that two entries can be compared with ==, and
// destroys it. The caller must not use the entry afterwards. A null entry becomes nullopt, which
// keeps "not found" apart from any bytes.
std::optional<std::string> Dumped(unibi_term* entry) {
    if (entry == nullptr) {
        return std::nullopt;
    }
    // The first call has no buffer and only gives the size needed; the second fills the string.
    std::string bytes(unibi_dump(entry, nullptr, 0), '\0');
    bytes.resize(unibi_dump(entry, bytes.data(), bytes.size()));
    unibi_destroy(entry);
    return bytes;
}

// Puts root in place of each "{}": with root /r, "{}/a:{}/b" becomes "/r/a:/r/b". The search
// starts from the front again after each replacement, so root must not contain "{}" itself.
std::string Replaced(std::string text, const std::string& root) {
    for (std::size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}")) {
        text.replace(at, 2, root);
    }
    return text;
}

class DatabaseSearch : public ::testing::TestWithParam<SearchCase> {};

// Builds the layout in a tree of its own, points the three variables into it, then runs both
// searches under that same environment and compares the dumped entries.
TEST_P(DatabaseSearch, FindsWhatUnibiliumFinds) {
    const SearchCase& c = GetParam();
    FileTree tree;
    tree.MakeDirectory("home");
    // Counts good entries only. With junk in t/v, an entry in t/76 and another in d/v, the bell
    // strings are "1" for t/76 and "2" for d/v, so equal dumps mean that both searches took the
    // same file.
    int mark = 0;
    for (const Placed& placed : c.files) {
        std::string path = placed.path;
        // Makes the parents from the top down: "t/v/vxp" needs "t" and then "t/v". Files of one
        // case may share parents, hence the check for those already there.
        for (std::size_t slash = path.find('/'); slash != std::string::npos;
             slash = path.find('/', slash + 1)) {
            std::string parent = path.substr(0, slash);
            if (!std::filesystem::exists(tree.PathOf(parent))) {
                tree.MakeDirectory(parent);
            }
        }
        switch (placed.holds) {
            case Holds::Entry:
                tree.WriteFile(path,
                               CompiledXtermWith({unibi_bell, "", std::to_string(++mark).c_str()}));
                break;
            case Holds::Junk:
                tree.WriteFile(path, "no entry");
                break;
            case Holds::Directory:
                tree.MakeDirectory(path);
                break;
        }
    }
    auto below = [&](const char* relative) -> std::optional<std::string> {
        return relative == nullptr ? std::nullopt : std::optional(tree.PathOf(relative));
    };
    // These are set once the tree is complete and must stay in scope through both searches. Being
    // declared after the tree, they are put back before it goes away.
    ScopedVariable terminfo("TERMINFO", below(c.terminfo));
    ScopedVariable home("HOME", below(c.home));
    ScopedVariable terminfoDirs("TERMINFO_DIRS",
                                c.terminfoDirs == nullptr
                                    ? std::nullopt
                                    : std::optional(Replaced(c.terminfoDirs, tree.Root())));
    std::optional<std::string> ours = Dumped(ReadDatabaseEntry(c.type));
    std::optional<std::string> unibiliums = Dumped(unibi_from_term(c.type));
    EXPECT_EQ(ours, unibiliums);
    EXPECT_EQ(unibiliums.has_value(), c.found);
}

// Directories 76 and 2e are the hexadecimal codes of "v" and ".", the first characters of the
// types searched. In the case of empty list entries, a does not exist, so the search has to get
// past both the empty parts and a missing directory to reach b.
INSTANTIATE_TEST_SUITE_P(
    Layouts, DatabaseSearch,
    ::testing::Values(
        SearchCase{"TerminfoBeforeHome", {{"t/v/vxp"}, {"home/.terminfo/v/vxp"}}, "t"},
        SearchCase{"HomeWhenTerminfoLacksIt", {{"t/x/other"}, {"home/.terminfo/v/vxp"}}, "t"},
        SearchCase{"JunkUnderTerminfoIsPassedOver",
                   {{"t/v/vxp", Holds::Junk}, {"home/.terminfo/v/vxp"}},
                   "t"},
        SearchCase{"HexadecimalDirectory", {{"t/76/vxp"}}, "t"},
        SearchCase{"FirstLetterBeforeHexadecimal", {{"t/76/vxp"}, {"t/v/vxp"}}, "t"},
        SearchCase{"JunkUnderTheLetterHidesTheHexadecimal",
                   {{"t/v/vxp", Holds::Junk}, {"t/76/vxp"}, {"d/v/vxp"}},
                   "t",
                   "home",
                   "{}/d",
                   "vxp",
                   true},
        SearchCase{"JunkUnderHomeEndsTheSearch",
                   {{"home/.terminfo/v/vxp", Holds::Junk}, {"d/v/vxp"}},
                   nullptr,
                   "home",
                   "{}/d",
                   "vxp",
                   false},
        SearchCase{"DirectoryInPlaceOfTheEntryEndsTheSearch",
                   {{"home/.terminfo/v/vxp", Holds::Directory}, {"d/v/vxp"}},
                   nullptr,
                   "home",
                   "{}/d",
                   "vxp",
                   false},
        SearchCase{"HomeTerminfoThatIsAFileEndsTheSearch",
                   {{"home/.terminfo", Holds::Junk}, {"d/v/vxp"}},
                   nullptr,
                   "home",
                   "{}/d",
                   "vxp",
                   false},
        SearchCase{"WithoutHome", {{"d/v/vxp"}}, nullptr, nullptr, "{}/d"},
        SearchCase{"EmptyListEntriesSkipped",
                   {{"b/v/vxp"}},
                   nullptr,
                   "home",
                   "::{}/a::{}/b:",
                   "vxp",
                   true},
        SearchCase{"JunkInTheListEndsTheSearch",
                   {{"a/v/vxp", Holds::Junk}, {"b/v/vxp"}},
                   nullptr,
                   "home",
                   "{}/a:{}/b",
                   "vxp",
                   false},
        SearchCase{"EmptyListSearchesNothing", {}, nullptr, "home", "", "xterm-256color", false},
        SearchCase{"SystemDirectoriesWithoutAList", {}, nullptr, "home", nullptr, "xterm-256color"},
        SearchCase{"ListInPlaceOfTheSystemDirectories",
                   {},
                   nullptr,
                   "home",
                   "{}/a",
                   "xterm-256color",
                   false},
        SearchCase{"TypeStartingWithADot", {{"t/2e/.vxp"}}, "t", "home", nullptr, ".vxp", false}),
    ByCaseName{});

}  // namespace
}  // namespace vexaline
