#pragma once

#include <QString>

namespace data {
class Db;
}

// A slashing open on a claim: a computation window's slashing step rebuilds the claim's lines as
// the clerk tags (the distribution of the insurer's amounts cleared until the computation's save
// puts it back, or the window's close puts the lines back as they were). While it is open, that
// work is no other workstation's to store: the claim carries a mark, who holds it and since when
// by the server's clock (Davrelon.Davre_SlashingOpen), from the step's start to the
// computation's save or the window's close, each in its own transaction, and every save of the
// claim's figures by another user is refused naming them. A mark left by a program that ended
// without either is the same user's to take over: their next slashing step takes it, their
// computation's save ends it.
namespace computation::slashingOpen {

// Inside a save's transaction, before anything is written: holds the claim's mark against a
// slashing step starting meanwhile, and throws data::RowChanged, in words naming who holds the
// slashing open and since when, when another user than `user` holds it.
void refuseOtherSlashing(data::Db& db, const QString& idNum, const QString& user);

// The slashing step begins, in its own transaction: refused as above; else the mark is the
// user's, since now (a mark the user left before is taken over, from now).
void takeSlashing(data::Db& db, const QString& idNum, const QString& user);

// Inside the transaction that ends the slashing (the computation stored, or the slashing put
// back as the window closes; its own where none is open): the user's mark of the claim goes;
// another user's stays.
void releaseSlashing(data::Db& db, const QString& idNum, const QString& user);

}  // namespace computation::slashingOpen
