#pragma once

namespace state {

// Where a hospital's cashier records the official receipts of the insurer's payments, and so
// where the receipt's amount is found.
enum class InsurerReceipts {
    // The cashier's receipts paid under one of the insurer's accounts or the hospital's own
    // account number.
    PaidByInsurerAccounts,
    // The lump-sum payments register.
    LumpSumRegister,
    // The cashier's receipts of medical and professional fees paid in cash.
    CashMedicalAndProfessionalFees,
    // The cashier's receipts of check payments under the insurer's patient account.
    CheckPaymentsOfInsurerAccount,
    // Any of the cashier's receipts, at its check amount.
    CheckAmountOfAnyReceipt,
};

}  // namespace state
