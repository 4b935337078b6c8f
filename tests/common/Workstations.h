// Two workstations working at once on one database, each on a connection of its own.
#pragma once

#include <QString>
#include <barrier>
#include <exception>
#include <thread>
#include <type_traits>
#include <vector>

#include "data/Db.h"

namespace testing_support {

template <class Result>
struct WorkstationStep {
    Result result;
    bool kept = false;  // committed; every seventh transaction is rolled back
};

// Runs work(0, first) and work(1, second) at once, each on a thread of its own; the first
// failure of either is rethrown once both have stopped.
template <class Work>
void onTwoWorkstations(const QString& first, const QString& second, Work work) {
    std::exception_ptr failure[2];
    auto guarded = [&](int w, const QString& name) {
        try {
            work(w, name);
        } catch (...) {
            failure[w] = std::current_exception();
        }
    };
    {
        std::thread a(guarded, 0, first);
        std::thread b(guarded, 1, second);
        a.join();
        b.join();
    }
    for (const std::exception_ptr& f : failure) {
        if (f) {
            std::rethrow_exception(f);
        }
    }
}

namespace workstations_detail {

// The two workstations' loop: with `wrapped`, each step runs in a transaction of its own that
// every seventh time is rolled back; without, each step is a whole save that opens and commits
// (or rolls back) its own transaction.
template <class Step>
auto runTwoWorkstations(const QString& location, const QString& first, const QString& second,
                        int count, Step& step, bool wrapped) {
    using Result = std::invoke_result_t<Step&, data::Db&, const QString&, int>;
    std::vector<WorkstationStep<Result>> done[2];
    onTwoWorkstations(first, second, [&](int w, const QString& name) {
        data::Db db(location);
        for (int i = 1; i <= count; ++i) {
            if (!wrapped) {
                done[w].push_back({step(db, name, i), true});
                continue;
            }
            const bool keep = i % 7 != 0;
            data::Transaction tx(db);
            Result r = step(db, name, i);
            if (keep) {
                tx.commit();
            }
            done[w].push_back({std::move(r), keep});
        }
    });
    done[0].insert(done[0].end(), done[1].begin(), done[1].end());
    return done[0];
}

}  // namespace workstations_detail

// Runs `count` transactions of `step(db, workstation, i)` (i from 1) on each of the two
// workstations at once, and rolls every seventh of each back after its step. Returns the steps
// of both in the order each workstation ran them; the first failure of either is rethrown once
// both have stopped.
template <class Step>
auto twoWorkstations(const QString& location, const QString& first, const QString& second,
                     int count, Step step) {
    return workstations_detail::runTwoWorkstations(location, first, second, count, step, true);
}

// The same with saves as the windows make them: each step (the window's reading of the record
// and its store's save, which opens, commits or rolls back its own transaction, and may refuse)
// runs outside any transaction of the harness; every step counts as kept.
template <class Step>
auto twoWorkstationsSaving(const QString& location, const QString& first, const QString& second,
                           int count, Step step) {
    return workstations_detail::runTwoWorkstations(location, first, second, count, step, false);
}

// Two clerks on one record at once, round by round: in each round both open it
// (`open(db, clerk, round)`, round from 1), wait for each other, and both save it
// (`save(db, clerk, round, opened)`, the save's own transaction the only one), so that each save
// starts from what the clerk saw. Returns what each save gave, the first clerk's rounds first;
// the first failure of either is rethrown once both have stopped.
template <class Open, class Save>
auto twoClerksRoundByRound(const QString& location, const QString& first, const QString& second,
                           int rounds, Open open, Save save) {
    using Opened = std::invoke_result_t<Open&, data::Db&, const QString&, int>;
    using Result = std::invoke_result_t<Save&, data::Db&, const QString&, int, const Opened&>;
    std::vector<Result> done[2];
    std::barrier meet(2);
    onTwoWorkstations(first, second, [&](int w, const QString& clerk) {
        try {
            data::Db db(location);
            for (int i = 1; i <= rounds; ++i) {
                const Opened opened = open(db, clerk, i);
                meet.arrive_and_wait();
                done[w].push_back(save(db, clerk, i, opened));
                meet.arrive_and_wait();
            }
        } catch (...) {
            // The other clerk goes on alone.
            meet.arrive_and_drop();
            throw;
        }
    });
    done[0].insert(done[0].end(), done[1].begin(), done[1].end());
    return done[0];
}

}  // namespace testing_support
