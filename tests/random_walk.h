#pragma once
// Random walks through a system's operations, checked against a small model
// after every step. Walks are made from a seed (LESSON_WALK_SEED in the
// environment, or the test's own), for as long as a time budget allows; the
// first walk that breaks a rule is shrunk to the shortest sequence of steps
// that still breaks it, and that sequence is what the test reports.
//
// A step type provides:
//   QString Describe() const;            one line, in the student's terms
//   std::vector<Step> Simpler() const;   smaller variants to try (may be empty)
// A run takes a sequence of steps and returns the broken rule with the step
// that broke it, or an empty text when every rule held.
#include <QDebug>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QString>

#include <functional>
#include <vector>

inline quint32 Walk_Seed(quint32 own)
{
    bool ok = false;
    const uint seed = qEnvironmentVariable("LESSON_WALK_SEED").toUInt(&ok);
    return ok ? seed : own;
}

template <class Step>
using Walk_Run = std::function<QString(const std::vector<Step> &)>;

// The shortest sequence found that still breaks a rule: chunks of steps are
// left out, halving their size down to single steps, then each step is made
// simpler where it can be. At most `max_runs` runs are spent.
template <class Step>
std::vector<Step> Shrink(std::vector<Step> steps, const Walk_Run<Step> &run, int max_runs = 3000)
{
    int runs = 0;
    const auto still_fails = [&](const std::vector<Step> &candidate) {
        ++runs;
        return !run(candidate).isEmpty();
    };
    bool changed = true;
    while (changed && runs < max_runs) {
        changed = false;
        for (size_t chunk = std::max<size_t>(steps.size() / 2, 1); chunk >= 1 && runs < max_runs; chunk /= 2) {
            for (size_t at = 0; at + chunk <= steps.size() && runs < max_runs;) {
                std::vector<Step> shorter = steps;
                shorter.erase(shorter.begin() + qsizetype(at), shorter.begin() + qsizetype(at + chunk));
                if (still_fails(shorter)) {
                    steps = std::move(shorter);
                    changed = true;
                } else {
                    at += chunk;
                }
            }
            if (chunk == 1)
                break;
        }
        for (size_t i = 0; i < steps.size() && runs < max_runs; ++i) {
            for (const Step &simpler : steps[i].Simpler()) {
                std::vector<Step> candidate = steps;
                candidate[i] = simpler;
                if (still_fails(candidate)) {
                    steps = std::move(candidate);
                    changed = true;
                    break;
                }
            }
        }
    }
    return steps;
}

// Walks of `length` steps, each step made by `make`(random generator), until
// `budget_ms` has passed (and at least `min_walks` walks were made). Returns
// an empty text when every walk kept every rule, otherwise the report of the
// first broken rule with its shrunk sequence. `describe_case` names what a
// walk depends on besides its steps (the lesson's settings), if anything.
template <class Step, class Case, class Make_Case, class Make_Step, class Run>
QString Random_Walks(quint32 seed, qint64 budget_ms, int min_walks, int length, Make_Case make_case,
                     Make_Step make_step, Run run)
{
    QRandomGenerator random(seed);
    QElapsedTimer clock;
    clock.start();
    int walks_made = 0;
    for (int walk = 0; walk < min_walks || clock.elapsed() < budget_ms; ++walk, ++walks_made) {
        const Case c = make_case(random);
        std::vector<Step> steps;
        for (int i = 0; i < length; ++i)
            steps.push_back(make_step(random, c));
        const Walk_Run<Step> run_case = [&](const std::vector<Step> &s) { return run(c, s); };
        if (run_case(steps).isEmpty())
            continue;
        const std::vector<Step> shortest = Shrink<Step>(steps, run_case);
        QString report = QStringLiteral("seed %1, walk %2, %3\nbroken: %4\nshortest sequence (%5 steps):")
                             .arg(seed)
                             .arg(walk)
                             .arg(c.Describe())
                             .arg(run_case(shortest))
                             .arg(shortest.size());
        for (size_t i = 0; i < shortest.size(); ++i)
            report += QStringLiteral("\n  %1. %2").arg(i + 1).arg(shortest[i].Describe());
        return report;
    }
    qInfo("%d walks kept every rule", walks_made);
    return QString();
}
