#pragma once
#include <QString>

class Session;

// Fills a data file with a large dojang for benchmarks and trial runs:
// `members` trainees enrolled over the 15 years up to `lastYear`, each with
// one to four family members, in every status, with the leave and rest logs,
// returns from rest and after leaving, and their headcount tally; with `money`, every month a
// trainee attended is paid (payment and cash line) except about one in ten
// of the fourteen months up to November of `lastYear`, which stay unpaid; the
// cash book is set up before the first month and closed up to November of
// `lastYear`. With
// `records`, trainees miss about one training day in twelve while enrolled
// (15 years give some 220,000 absences, one in five unexcused), sit a promotion
// exam every four months (each with an evaluation and a notice to the
// parents) and get a merit or penalty point about every six
// weeks; they have a request and behaviour notes every half year, a
// concentration test, an award and an event every year, and badges. With
// `fitness`, trainees are tested twice a year while enrolled and the norm and
// grade tables are filled for ages 5 to 19. With `records`, a trainee whose
// dojang exams reached a poom or dan grade also sits the Kukkiwon exam of that
// grade (second Saturday of the month after next, numbered by month from the
// first year): his `T_국기원승품` row with exam number, date and examinee
// number, and, once the certificate number came (two months after the exam),
// that number and his "국기원" history row in `T_심사`. Deterministic for a
// seed. Later subsystems extend it with their records.
struct LargeDojang {
    int members = 5000;
    int lastYear = 2026;
    unsigned seed = 20090301;
    bool money = true;
    bool records = true;
    bool fitness = true;

    void fill(Session& session) const;
};
