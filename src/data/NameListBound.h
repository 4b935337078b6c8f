#pragma once

// The bound of the patient lists searched by name (out-patients, discharged patients,
// computed and posted claims).
namespace data::lists {

// The most rows a list found by name shows. A list searched by name reads one row more than
// this and returns it when it exists: a list of more rows than the bound tells the window that
// the search found more (the window shows the bound's rows and asks for a narrower search).
inline constexpr int kNameListBound = 500;
inline constexpr const char* kNameListMore = "more rows: refine the search";

// The list of claims returned to the hospital shows the oldest returns up to the same bound; it
// has no search, so it says which rows it shows when more exist.
inline constexpr const char* kReturnedListMore = "more rows: the 500 oldest returns are shown";

}  // namespace data::lists
