#pragma once

// Which edition of Recommendation ITU-R P.1546 a study's fields come from.
// The settings file keeps it as the index of its item ("Edition").

#include <array>
#include <string_view>

namespace fsi {

enum class Edition { P1546_1 = 0, P1546_6 = 1 };

inline constexpr std::array<std::string_view, 2> kEditionItems = {"P.1546-1 (2003)", "P.1546-6 (2019)"};

// "P.1546-1 (2003)" or "P.1546-6 (2019)".
constexpr std::string_view EditionName(Edition edition) { return kEditionItems[static_cast<std::size_t>(edition)]; }

}  // namespace fsi
