#pragma once

// The bound of the patient lists searched by name (out-patients, discharged patients,
// computed and posted claims).
namespace data::lists {

// The most rows a list found by name shows. A list searched by name reads one row more than
// this and returns it when it exists: a list of more rows than the bound tells the window that
// the search found more (the window shows the bound's rows and asks for a narrower search).
inline constexpr int kNameListBound = 500;
inline constexpr const char* kNameListMore = "more rows: refine the search";

}  // namespace data::lists
