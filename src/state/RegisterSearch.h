#pragma once

namespace state {

// What the payment registers' window searches by, beside the official receipts.
enum class RegisterSearch {
    // The receipts only, all of them ticked at opening.
    AllReceipts,
    // The receipts or the accounts-payable vouchers.
    ReceiptsOrVouchers,
    // The receipts or a period of dates.
    ReceiptsOrDates,
};

}  // namespace state
