/*
 * Tests the CommandMap tables, meaning the menus, the main toolbar and the launchers, along with
 * the builders that produce their targets. describe flattens a Target into a single line, so most
 * expectations compare strings, and a failing case prints every field. menuTargets,
 * launcherTargets and everyTarget gather targets with a "where" label so that the invariant tests
 * can check every entry and name the one that breaks a rule. The find helpers return null on a
 * miss, and the tests ASSERT non-null before dereferencing.
 */
#include "app/CommandMap.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace CommandMap;

namespace {

// Converts to std::string so that gtest can compare values and stream them into failure messages.
std::string text(const QString& value)
{
    return value.toStdString();
}

// The trailing "?" is reached only for a value outside the listed enumerators.
const char* formName(PageForm form)
{
    switch (form) {
    case PageForm::None:
        return "None";
    case PageForm::EveryTimeLoad:
        return "EveryTimeLoad";
    case PageForm::EveryTimeNoLoad:
        return "EveryTimeNoLoad";
    case PageForm::EveryTimeLoadIfNew:
        return "EveryTimeLoadIfNew";
    case PageForm::IfNew:
        return "IfNew";
    case PageForm::IfNewLoad:
        return "IfNewLoad";
    case PageForm::Tab:
        return "Tab";
    }
    return "?";
}

const char* kindName(TargetKind kind)
{
    switch (kind) {
    case TargetKind::Screen:
        return "Screen";
    case TargetKind::Action:
        return "Action";
    case TargetKind::CloseMainWindow:
        return "CloseMainWindow";
    case TargetKind::CloseLauncher:
        return "CloseLauncher";
    case TargetKind::Nothing:
        return "Nothing";
    }
    return "?";
}

// Every field of a target on one line, so a failing row shows at once which
// part of the opening went wrong. A page without a form is printed too: that
// is exactly the slip the invariants below look for.
std::string describe(const Target& target)
{
    // The field order is fixed: kind, name, form and page, then busy, gate, maximized, noSuspend
    // and first. A stacked target therefore reads the same whatever order its modifiers were
    // applied in.
    std::string line = kindName(target.kind);
    if (!target.name.isEmpty())
        line += " " + text(target.name);
    // Form and page print together when either one is set. A page without a form shows as, for
    // example, "None 3", which is the case APageGoesWithAPageFormAndOnlyThen reports.
    if (target.form != PageForm::None || target.page != 0)
        line += std::string(" ") + formName(target.form) + " " + std::to_string(target.page);
    if (target.busyCursor)
        line += " busy";
    if (target.cashGate)
        line += " gate";
    if (target.maximized)
        line += " maximized";
    if (target.noSuspend)
        line += " noSuspend";
    if (!target.firstButtonCaption.isEmpty())
        line += " first=\"" + text(target.firstButtonCaption) + "\"";
    return line;
}

// Two-level entries come out as "parent > child", for example "신규등록 > 입관원서", which is the form
// used by the expected paths below.
std::string joinedPath(const MenuEntry& entry)
{
    return text(entry.path.join(QStringLiteral(" > ")));
}

// Returns the first menu whose caption matches exactly, or null when none does.
const Menu* findMenu(const std::string& caption)
{
    for (const Menu& menu : menus())
        if (text(menu.caption) == caption)
            return &menu;
    return nullptr;
}

// Returns null when either the menu or the path is missing; a path matches only as the whole
// joined string.
const MenuEntry* findEntry(const std::string& menuCaption, const std::string& path)
{
    const Menu* menu = findMenu(menuCaption);
    if (!menu)
        return nullptr;
    for (const MenuEntry& entry : menu->entries)
        if (joinedPath(entry) == path)
            return &entry;
    return nullptr;
}

// Exact caption match, with no trimming, so " 종       료" and "종료" are different captions.
const Button* findButton(const QList<Button>& buttons, const std::string& caption)
{
    for (const Button& button : buttons)
        if (text(button.caption) == caption)
            return &button;
    return nullptr;
}

// Every target of the map with where it sits, for the checks that must hold
// for all of them.
struct Place {
    // A readable location such as "menu 금전출납 / 수입/지출등록", used both in failure messages and, by
    // OnlyCashBookMenuEntriesPassTheGate, as a prefix to match.
    std::string where;
    Target target;
};

// Labels have the form "menu <caption> / <joined path>", and entries appear in menu order.
std::vector<Place> menuTargets()
{
    std::vector<Place> places;
    for (const Menu& menu : menus())
        for (const MenuEntry& entry : menu.entries)
            places.push_back({"menu " + text(menu.caption) + " / " + joinedPath(entry), entry.target});
    return places;
}

// Labels have the form "launcher <screen> / <button caption>".
std::vector<Place> launcherTargets()
{
    std::vector<Place> places;
    for (const Launcher& launcher : launchers())
        for (const Button& button : launcher.buttons)
            places.push_back({"launcher " + text(launcher.screen) + " / " + text(button.caption), button.target});
    return places;
}

// Menus first, then the toolbar as "toolbar / <caption>", then launchers, so every target the
// program can open is checked.
std::vector<Place> everyTarget()
{
    std::vector<Place> places = menuTargets();
    for (const Button& button : toolbar())
        places.push_back({"toolbar / " + text(button.caption), button.target});
    for (const Place& place : launcherTargets())
        places.push_back(place);
    return places;
}

// ---------------------------------------------------------------- builders

TEST(CommandMapBuilders, ScreenStartsPlainAndEachModifierSetsOnlyItsOwnField)
{
    // With no form and page zero, describe leaves both out; that is the plain screen case.
    const Target base = screen(QStringLiteral("FeeScreen"), PageForm::IfNewLoad, 4);
    EXPECT_EQ(describe(base), "Screen FeeScreen IfNewLoad 4");
    EXPECT_EQ(describe(screen(QStringLiteral("DailyStatusScreen"))), "Screen DailyStatusScreen");

    struct Case {
        const char* name;
        Target target;
        const char* expected;
    };
    // Each single modifier adds exactly one word to the base line. "all stacked" shows that the
    // words come out in describe's order even though the modifiers are nested the other way round.
    const Case cases[] = {
        {"busy", busy(base), "Screen FeeScreen IfNewLoad 4 busy"},
        {"gated", gated(base), "Screen FeeScreen IfNewLoad 4 gate"},
        {"maximized", maximized(base), "Screen FeeScreen IfNewLoad 4 maximized"},
        {"unsuspended", unsuspended(base), "Screen FeeScreen IfNewLoad 4 noSuspend"},
        {"first button", withFirstButton(base, QStringLiteral("휴     관")),
         "Screen FeeScreen IfNewLoad 4 first=\"휴     관\""},
        {"all stacked",
         withFirstButton(unsuspended(maximized(gated(busy(base)))), QStringLiteral("x")),
         "Screen FeeScreen IfNewLoad 4 busy gate maximized noSuspend first=\"x\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(c.target), c.expected) << c.name;
}

// Non-screen targets print only their kind, plus the name for an action.
TEST(CommandMapBuilders, TargetsThatAreNotScreens)
{
    const struct {
        Target target;
        const char* expected;
    } cases[] = {
        {action(QStringLiteral("Backup")), "Action Backup"},
        {closeMainWindow(), "CloseMainWindow"},
        {closeLauncher(), "CloseLauncher"},
        {nothing(), "Nothing"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe(c.target), c.expected);
}

// ---------------------------------------------------------------- menus

TEST(CommandMapMenus, MenuBarCaptionsInOrder)
{
    // Covers the thirteen captions in menu bar order, including the blanks inside "기  타".
    std::vector<std::string> captions;
    for (const Menu& menu : menus())
        captions.push_back(text(menu.caption));
    const std::vector<std::string> expected = {
        "개인관리", "종합관리", "인원현황", "일괄입력", "체력측정", "심사관리", "출석관리",
        "수련비",   "퇴관처리", "양식출력", "금전출납", "환경설정", "기  타",
    };
    EXPECT_EQ(captions, expected);
}

TEST(CommandMapMenus, EveryEntryInMenuOrder)
{
    struct Case {
        const char* menu;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {"개인관리",
         {"신규등록 > 입관원서", "신규등록 > 등록확인", "신상명세서", "건의사항", "생활기록", "심사결과",
          "시상내역", "체력측정", "출석현황", "수련비납부", "뱃지지급", "상벌점내역", "집중도", "공지사항",
          "개인자료일괄출력", "종료"}},
        {"종합관리",
         {"명단/부별/입관일조회", "학교/학년/성별조회", "급품/단증번호조회", "주소/지역별조회",
          "수련생/가족/생일조회", "시상내역조회", "상벌점내역조회", "건의사항내용조회", "종합시상내역조회",
          "심사신청서/접수증", "생활기록내용조회", "심사결과평가내용조회", "코스별탑승현황조회",
          "집중도현황조회", "개인공지사항조회", "일일현황/업무일지작성", "입관상담내용입력/조회",
          "행사참가현황입력/조회", "뱃지지급현황입력/조회 > 일괄/개인 지급",
          "뱃지지급현황입력/조회 > 지급현황", "뱃지지급현황입력/조회 > 주문현황", "수료증발급현황조회"}},
        {"인원현황",
         {"전체인원현황", "당해년도증감현황", "년간대비증감현황", "퇴관사유별현황", "휴관사유별현황",
          "입관동기별현황"}},
        {"일괄입력",
         {"부/학년/반/수련비", "생활기록내용일괄입력", "건의사항내용일괄입력", "개인공지사항일괄입력",
          "상벌점내역일괄입력", "집중도일괄입력", "단증번호일괄입력"}},
        {"체력측정",
         {"측정결과입력/조회", "측정자료그래프출력", "체력측정표인쇄", "측정결과일괄출력",
          "측정결과평가일괄출력", "체력측정시상", "비만도측정", "성인기초체력측정"}},
        {"심사관리",
         {"급증발부", "심사채점표", "심사안내문", "심사신청서", "심사결과일괄입력", "심사결과평가일괄입력",
          "심사결과통지서일괄발부"}},
        {"출석관리",
         {"출석부출력/입관일자", "출석부출력/납부일자", "일일결석자입력", "일일결석자확인",
          "결석현황/월간/일수별", "개근상대상자검색/발부"}},
        {"수련비",
         {"수련비납부등록", "수련비납부현황/당월", "미납현황/납부통지서", "납부영수증발부", "미납수련비정산",
          "연말정산/세무서제출"}},
        {"퇴관처리", {"퇴관처리", "휴관처리", "복관처리"}},
        {"양식출력", {"상장발부", "관원증발부", "DM발송", "수료증발부", "수련생명부"}},
        {"금전출납", {"수입/지출등록", "거래내역", "거래처등록", "입/출금항목등록", "입/출금내역조회"}},
        {"환경설정",
         {"사용자정의1", "사용자정의2", "탑승현황코드", "심사항목설정", "급별수련내용", "급별심사내용",
          "결석사유설정", "휴퇴관사유설정", "문체부값설정", "체육관등록정보", "비만평가내용설정",
          "체력측정결과평가", "심사결과안내문", "성인체력측정항목", "성인체력등급표", "성인체력측정평가",
          "금전출납초기값설정", "공휴일/공통행사등록", "부별행사등록", "주운동/세부운동등록"}},
        {"기  타",
         {"자료보관", "자료복구", "자료삭제", "월마감작업", "월마감취소", "분석자료", "온라인퇴관자료",
          "온라인입관자료", "인터넷통보자료 > 수련생자료", "인터넷통보자료 > 통신문",
          "인터넷통보자료 > 심사결과", "인터넷통보자료 > 심사안내문", "인터넷통보자료 > 납부통지서",
          "인터넷통보자료 > 체력측정", "인터넷통보자료 > 일일결석자", "인터넷통보자료 > 납부확인",
          "인터넷통보자료 > SMS 전송", "수련계획안작성"}},
    };
    // Checking the count first means a menu added or dropped fails here, before any per-menu path
    // comparison.
    ASSERT_EQ(menus().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        const Menu* menu = findMenu(c.menu);
        ASSERT_NE(menu, nullptr);
        std::vector<std::string> paths;
        for (const MenuEntry& entry : menu->entries)
            paths.push_back(joinedPath(entry));
        EXPECT_EQ(paths, c.paths);
    }
}

// Spot-checks entry targets. Page 10 of the inquiry screen matches kKukkiwonPage in
// InquiryScreen.h.
TEST(CommandMapMenus, EntryTargets)
{
    struct Case {
        const char* menu;
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        // personal management: the card's tabs, and the exit
        {"개인관리", "신규등록 > 입관원서", "Screen EnrolmentForm"},
        {"개인관리", "신규등록 > 등록확인", "Screen RegistrationCheckScreen"},
        {"개인관리", "신상명세서", "Screen PersonalCard Tab 1"},
        {"개인관리", "뱃지지급", "Screen PersonalCard Tab 9"},
        {"개인관리", "공지사항", "Screen PersonalCard Tab 12"},
        {"개인관리", "개인자료일괄출력", "Screen RecordBundleScreen"},
        {"개인관리", "종료", "CloseMainWindow"},
        // inquiries: page order differs from menu order after page 11
        {"종합관리", "명단/부별/입관일조회", "Screen InquiryScreen EveryTimeLoad 1 busy"},
        {"종합관리", "학교/학년/성별조회", "Screen InquiryScreen EveryTimeLoad 2"},
        {"종합관리", "심사신청서/접수증", "Screen InquiryScreen EveryTimeLoad 10"},
        {"종합관리", "생활기록내용조회", "Screen InquiryScreen EveryTimeLoad 11 busy"},
        {"종합관리", "심사결과평가내용조회", "Screen InquiryScreen EveryTimeLoad 14 busy"},
        {"종합관리", "코스별탑승현황조회", "Screen InquiryScreen EveryTimeLoad 12 busy"},
        {"종합관리", "집중도현황조회", "Screen InquiryScreen EveryTimeLoad 13 busy"},
        {"종합관리", "개인공지사항조회", "Screen InquiryScreen EveryTimeLoad 15 busy"},
        {"종합관리", "일일현황/업무일지작성", "Screen DailyStatusScreen"},
        {"종합관리", "입관상담내용입력/조회", "Screen IntakeConsultationScreen IfNew 1"},
        {"종합관리", "행사참가현황입력/조회", "Screen EventsScreen"},
        {"종합관리", "뱃지지급현황입력/조회 > 일괄/개인 지급", "Screen BadgesScreen EveryTimeLoadIfNew 1"},
        {"종합관리", "뱃지지급현황입력/조회 > 지급현황", "Screen BadgesScreen EveryTimeLoadIfNew 2"},
        {"종합관리", "뱃지지급현황입력/조회 > 주문현황", "Screen BadgesScreen EveryTimeLoadIfNew 3"},
        {"종합관리", "수료증발급현황조회", "Screen CompletionCertificateLogScreen"},
        // statistics keep an open screen's page
        {"인원현황", "전체인원현황", "Screen HeadcountScreen IfNew 1"},
        {"인원현황", "입관동기별현황", "Screen HeadcountScreen IfNew 6"},
        {"일괄입력", "부/학년/반/수련비", "Screen ClassDataBatchScreen"},
        {"일괄입력", "단증번호일괄입력", "Screen KukkiwonNumbersScreen"},
        {"체력측정", "측정결과입력/조회", "Screen FitnessScreen IfNewLoad 1"},
        {"체력측정", "체력측정표인쇄", "Screen FitnessScreen IfNewLoad 3"},
        {"체력측정", "비만도측정", "Screen QuickObesityScreen"},
        {"체력측정", "성인기초체력측정", "Screen AdultFitnessScreen IfNew 1"},
        {"심사관리", "심사결과일괄입력", "Screen ExamResultsScreen"},
        {"심사관리", "심사결과통지서일괄발부", "Screen ExamResultNoticesScreen"},
        {"출석관리", "출석부출력/납부일자", "Screen AttendanceBookByBirthdayScreen"},
        {"출석관리", "일일결석자입력", "Screen AttendanceScreen EveryTimeLoad 1"},
        {"출석관리", "개근상대상자검색/발부", "Screen AttendanceScreen EveryTimeLoad 4"},
        {"수련비", "수련비납부등록", "Screen FeeScreen EveryTimeLoad 1"},
        {"수련비", "연말정산/세무서제출", "Screen FeeScreen EveryTimeLoad 6"},
        // the leave screen's mode word, five blanks between the syllables
        {"퇴관처리", "퇴관처리", "Screen LeaveRestReturnScreen EveryTimeLoad 1 first=\"퇴     관\""},
        {"퇴관처리", "휴관처리", "Screen LeaveRestReturnScreen EveryTimeLoad 2 first=\"휴     관\""},
        {"퇴관처리", "복관처리", "Screen LeaveRestReturnScreen EveryTimeLoad 3 first=\"복     관\""},
        {"양식출력", "DM발송", "Screen MailingLabelsScreen"},
        {"양식출력", "수료증발부", "Screen CompletionCertificatesScreen"},
        {"양식출력", "수련생명부", "Screen TraineeRegisterScreen"},
        {"금전출납", "수입/지출등록", "Screen CashBookScreen EveryTimeLoad 1 gate"},
        {"금전출납", "입/출금내역조회", "Screen CashBookScreen EveryTimeLoad 5 gate"},
        {"환경설정", "사용자정의1", "Screen ItemSettingsScreen"},
        {"환경설정", "금전출납초기값설정", "Screen CashOpeningBalanceScreen noSuspend"},
        {"환경설정", "공휴일/공통행사등록", "Screen HolidaysScreen noSuspend"},
        {"환경설정", "부별행사등록", "Screen DivisionEventsScreen"},
        {"환경설정", "주운동/세부운동등록", "Screen ExercisesScreen"},
        {"기  타", "자료보관", "Action Backup"},
        {"기  타", "자료복구", "Action Restore"},
        {"기  타", "자료삭제", "Screen PeriodDeletionScreen"},
        {"기  타", "월마감작업", "Screen MonthClosingScreen noSuspend"},
        {"기  타", "월마감취소", "Screen MonthClosingCancelScreen noSuspend"},
        {"기  타", "인터넷통보자료 > 심사결과", "Screen ExamResultNoticesScreen"},
        {"기  타", "인터넷통보자료 > 납부통지서", "Screen FeeScreen EveryTimeLoad 3"},
        {"기  타", "인터넷통보자료 > 일일결석자", "Screen AttendanceScreen EveryTimeLoad 2"},
        {"기  타", "인터넷통보자료 > 납부확인", "Screen FeeScreen EveryTimeLoad 4"},
        {"기  타", "인터넷통보자료 > SMS 전송", "Screen TextMessageUploadScreen"},
        {"기  타", "수련계획안작성", "Screen TrainingPlanScreen"},
    };
    // A missing entry stops the test at the ASSERT, so the describe call never dereferences null.
    for (const Case& c : cases) {
        const MenuEntry* entry = findEntry(c.menu, c.path);
        ASSERT_NE(entry, nullptr) << c.menu << " / " << c.path;
        EXPECT_EQ(describe(entry->target), c.expected) << c.menu << " / " << c.path;
    }
}

// Comparing the two describe lines requires every field to match, flags included, not just the
// screen name.
TEST(CommandMapMenus, InternetNoticeEntriesOpenLikeTheirDailyWorkEntries)
{
    const struct {
        const char* notice;
        const char* menu;
        const char* original;
    } cases[] = {
        {"인터넷통보자료 > 일일결석자", "출석관리", "일일결석자확인"},
        {"인터넷통보자료 > 납부확인", "수련비", "납부영수증발부"},
        {"인터넷통보자료 > 납부통지서", "수련비", "미납현황/납부통지서"},
        {"인터넷통보자료 > 심사결과", "심사관리", "심사결과통지서일괄발부"},
        {"인터넷통보자료 > 심사안내문", "심사관리", "심사안내문"},
        {"인터넷통보자료 > 체력측정", "체력측정", "측정결과평가일괄출력"},
    };
    for (const auto& c : cases) {
        const MenuEntry* notice = findEntry("기  타", c.notice);
        const MenuEntry* original = findEntry(c.menu, c.original);
        ASSERT_NE(notice, nullptr) << c.notice;
        ASSERT_NE(original, nullptr) << c.original;
        EXPECT_EQ(describe(notice->target), describe(original->target)) << c.notice;
    }
}

// Each menu must be non-empty, and each path must have one or two levels, each level non-empty and
// already trimmed. Uniqueness is checked on the joined path, so two entries with the same parent
// and child fail.
TEST(CommandMapMenus, EntryPathsAreTrimmedOneOrTwoLevelsAndUniqueInTheirMenu)
{
    for (const Menu& menu : menus()) {
        EXPECT_FALSE(menu.entries.isEmpty()) << text(menu.caption);
        std::set<std::string> seen;
        for (const MenuEntry& entry : menu.entries) {
            const std::string where = text(menu.caption) + " / " + joinedPath(entry);
            EXPECT_TRUE(entry.path.size() == 1 || entry.path.size() == 2) << where;
            for (const QString& caption : entry.path)
                EXPECT_TRUE(!caption.isEmpty() && caption == caption.trimmed()) << where;
            EXPECT_TRUE(seen.insert(joinedPath(entry)).second) << "twice: " << where;
        }
    }
}

// ---------------------------------------------------------------- toolbar

TEST(CommandMapToolbar, SevenButtonsLeftToRight)
{
    // Toolbar captions keep their leading blank, unlike launcher button captions.
    const struct {
        const char* caption;
        const char* expected;
    } cases[] = {
        {" 등 록 업 무", "Screen RegistrationLauncher maximized"},
        {" 조 회 업 무", "Screen InquiryLauncher maximized"},
        {" 퇴 관 업 무", "Screen LeavingLauncher maximized"},
        {" 양 식 출 력", "Screen FormsLauncher maximized"},
        {" 심 사 업 무", "Screen ExamLauncher maximized"},
        {" 환 경 정 의", "Screen SettingsLauncher maximized"},
        {" 종       료", "CloseMainWindow"},
    };
    // The check is by index, so a swap of two buttons fails even when both targets are correct.
    ASSERT_EQ(toolbar().size(), std::size(cases));
    for (qsizetype i = 0; i < toolbar().size(); ++i) {
        const Button& button = toolbar()[i];
        EXPECT_EQ(text(button.caption), cases[i].caption) << "button " << i;
        EXPECT_EQ(describe(button.target), cases[i].expected) << "button " << i;
    }
}

// Non-screen toolbar buttons, here the close button, are skipped.
TEST(CommandMapToolbar, EachLauncherHasTheButtonCarryingItsTitle)
{
    // The toolbar caption is the launcher's title behind one blank; a launcher
    // missing here could never be opened.
    std::set<std::string> opened;
    for (const Button& button : toolbar()) {
        if (button.target.kind != TargetKind::Screen)
            continue;
        const Launcher* target = launcher(button.target.name);
        ASSERT_NE(target, nullptr) << text(button.caption);
        EXPECT_EQ(text(button.caption), " " + text(target->title));
        opened.insert(text(target->screen));
    }
    // opened is a set of launcher screens, so the sizes match only when every launcher has at
    // least one toolbar button.
    EXPECT_EQ(opened.size(), static_cast<size_t>(launchers().size()));
}

// ---------------------------------------------------------------- launchers

TEST(CommandMapLaunchers, ScreensTitlesAndButtonsInGridOrder)
{
    // Covers the launchers in the order launchers() returns them, with each one's title and its
    // button captions in that same order.
    struct Case {
        const char* screen;
        const char* title;
        std::vector<std::string> captions;
    };
    const Case cases[] = {
        {"RegistrationLauncher",
         "등 록 업 무",
         {"입관원서작성", "체력측정입력", "결석자입력", "수련비납부", "수입지출등록", "거래처관리",
          "상벌점일괄입력", "행사관리", "입관상담", "뺏지지급", "부/학년/수련비", "집중도", "단증번호",
          "심사채점", "생활기록", "심사결과", "심사결과평가", "개인공지사항", "건의사항", "종료"}},
        {"InquiryLauncher",
         "조 회 업 무",
         {"개인검색", "종합관리", "인원현황", "뺏지지급", "출석관리", "수련비납부", "금전출납", "입관상담",
          "일일현황", "행사관리", "수료증발급", "체력측정", "비만도", "성인기초체력", "종료"}},
        {"LeavingLauncher", "퇴 관 업 무", {"퇴관처리", "휴관처리", "복관처리", "종료"}},
        {"FormsLauncher",
         "양 식 출 력",
         {"급증 발부", "심사채점표", "심사안내문", "출석부", "체력측정표", "수련비납부", "DM발송",
          "관원증발부", "상장발부", "수료증발부", "체력측정결과", "참가증서", "개근상발부", "체력측정시상",
          "종 료"}},
        {"ExamLauncher",
         "심 사 업 무",
         {"일괄승급", "체점승급", "단보승급", "국기원", "심사접수증", "심사안내문", "심사신청서",
          "심사결과평가", "심사결과통지서", "종료"}},
        {"SettingsLauncher",
         "환 경 정 의",
         {"사용자정의 1", "사용자정의 2", "결석사유", "급별수련내용", "체육관정보", "문체부평균값",
          "심사항목설정", "휴/퇴관 사유", "탑승현황", "비만평가내용", "체력측정결과평가", "성인체력측정항목",
          "심사결과안내문", "성인체력등급표", "종료"}},
    };
    // Both the count and the position are fixed, so a reordered launcher fails on its screen name.
    ASSERT_EQ(launchers().size(), std::size(cases));
    for (qsizetype i = 0; i < launchers().size(); ++i) {
        const Launcher& launcher = launchers()[i];
        const Case& c = cases[i];
        SCOPED_TRACE(c.screen);
        EXPECT_EQ(text(launcher.screen), c.screen);
        EXPECT_EQ(text(launcher.title), c.title);
        std::vector<std::string> captions;
        for (const Button& button : launcher.buttons)
            captions.push_back(text(button.caption));
        EXPECT_EQ(captions, c.captions);
    }
}

TEST(CommandMapLaunchers, ButtonTargets)
{
    struct Case {
        const char* launcher;
        const char* caption;
        const char* expected;
    };
    const Case cases[] = {
        {"RegistrationLauncher", "입관원서작성", "Screen EnrolmentForm"},
        {"RegistrationLauncher", "체력측정입력", "Screen FitnessScreen"},
        {"RegistrationLauncher", "결석자입력", "Screen AttendanceScreen EveryTimeNoLoad 1"},
        {"RegistrationLauncher", "수련비납부", "Screen FeeScreen"},
        {"RegistrationLauncher", "수입지출등록", "Screen CashBookScreen EveryTimeLoad 1 maximized"},
        {"RegistrationLauncher", "거래처관리", "Screen CashBookScreen EveryTimeLoad 3 maximized"},
        {"RegistrationLauncher", "상벌점일괄입력", "Screen PointsBatchScreen"},
        {"RegistrationLauncher", "입관상담", "Screen IntakeConsultationScreen IfNew 2"},
        {"RegistrationLauncher", "뺏지지급", "Screen BadgesScreen EveryTimeLoadIfNew 1"},
        {"RegistrationLauncher", "심사채점", "Screen ExamResultsScreen"},
        {"RegistrationLauncher", "심사결과", "Screen ExamResultsScreen"},
        {"RegistrationLauncher", "건의사항", "Screen RequestsBatchScreen"},
        {"RegistrationLauncher", "종료", "CloseLauncher"},
        {"InquiryLauncher", "개인검색", "Screen PersonalCard Tab 1"},
        {"InquiryLauncher", "종합관리", "Screen InquiryScreen EveryTimeNoLoad 1"},
        {"InquiryLauncher", "인원현황", "Screen HeadcountScreen"},
        {"InquiryLauncher", "뺏지지급", "Screen BadgesScreen"},
        {"InquiryLauncher", "출석관리", "Screen AttendanceScreen"},
        {"InquiryLauncher", "금전출납", "Screen CashBookScreen EveryTimeLoad 1 maximized"},
        {"InquiryLauncher", "입관상담", "Screen IntakeConsultationScreen IfNew 1"},
        {"InquiryLauncher", "일일현황", "Screen DailyStatusScreen"},
        {"InquiryLauncher", "수료증발급", "Screen CompletionCertificatesScreen"},
        {"InquiryLauncher", "체력측정", "Screen FitnessScreen IfNewLoad 1"},
        {"InquiryLauncher", "비만도", "Screen QuickObesityScreen"},
        {"InquiryLauncher", "성인기초체력", "Nothing"},
        // the launcher leaves the leave screen's page and captions alone
        {"LeavingLauncher", "퇴관처리", "Screen LeaveRestReturnScreen"},
        {"LeavingLauncher", "휴관처리", "Screen LeaveRestReturnScreen"},
        {"LeavingLauncher", "복관처리", "Screen LeaveRestReturnScreen"},
        {"LeavingLauncher", "종료", "CloseLauncher"},
        {"FormsLauncher", "급증 발부", "Screen GradeCertificatesScreen"},
        {"FormsLauncher", "출석부", "Screen AttendanceBookByJoiningScreen"},
        {"FormsLauncher", "체력측정표", "Screen FitnessScreen EveryTimeNoLoad 3"},
        {"FormsLauncher", "DM발송", "Screen MailingLabelsScreen"},
        {"FormsLauncher", "관원증발부", "Screen MembershipCardsScreen"},
        {"FormsLauncher", "상장발부", "Screen AwardCertificatesScreen"},
        {"FormsLauncher", "수료증발부", "Screen CompletionCertificatesScreen"},
        {"FormsLauncher", "참가증서", "Screen EventsScreen"},
        {"FormsLauncher", "개근상발부", "Screen AttendanceScreen"},
        {"FormsLauncher", "체력측정시상", "Screen FitnessAwardsScreen"},
        {"FormsLauncher", "종 료", "CloseLauncher"},
        {"ExamLauncher", "일괄승급", "Screen ExamResultsScreen"},
        {"ExamLauncher", "체점승급", "Screen ExamResultsScreen"},
        {"ExamLauncher", "단보승급", "Screen ExamResultsScreen"},
        {"ExamLauncher", "국기원", "Screen InquiryScreen EveryTimeLoad 10 busy"},
        {"ExamLauncher", "심사접수증", "Screen InquiryScreen EveryTimeLoad 10 busy"},
        {"ExamLauncher", "심사안내문", "Screen ExamNoticeScreen"},
        {"ExamLauncher", "심사결과통지서", "Screen ExamResultNoticesScreen"},
        {"SettingsLauncher", "사용자정의 1", "Screen ItemSettingsScreen"},
        {"SettingsLauncher", "사용자정의 2", "Screen MoreItemSettingsScreen"},
        {"SettingsLauncher", "휴/퇴관 사유", "Screen LeaveReasonsScreen"},
        {"SettingsLauncher", "성인체력등급표", "Screen AdultFitnessGradesScreen"},
        {"SettingsLauncher", "종료", "CloseLauncher"},
    };
    for (const Case& c : cases) {
        // The launcher is looked up through the production launcher() function rather than a test
        // helper, so these cases also exercise it.
        const Launcher* found = launcher(QString::fromUtf8(c.launcher));
        ASSERT_NE(found, nullptr) << c.launcher;
        const Button* button = findButton(found->buttons, c.caption);
        ASSERT_NE(button, nullptr) << c.launcher << " / " << c.caption;
        EXPECT_EQ(describe(button->target), c.expected) << c.launcher << " / " << c.caption;
    }
}

// Lookup must return the very element held in launchers(), not a copy. The misses cover an empty
// name, a prefix, a lowercase spelling, a trailing blank and names of non-launcher screens.
TEST(CommandMapLaunchers, LookupFindsOnlyTheExactScreenName)
{
    for (const Launcher& each : launchers()) {
        const Launcher* found = launcher(each.screen);
        ASSERT_NE(found, nullptr) << text(each.screen);
        EXPECT_EQ(found, &each) << text(each.screen);
    }
    const char* misses[] = {"", "Registration", "registrationlauncher", "RegistrationLauncher ", "MainWindow", "EnrolmentForm"};
    for (const char* name : misses)
        EXPECT_EQ(launcher(QString::fromUtf8(name)), nullptr) << '"' << name << '"';
}

// The last button must close the launcher and no earlier one may. Captions must be non-empty,
// trimmed and unique within their launcher.
TEST(CommandMapLaunchers, CaptionsAreTrimmedAndUniqueAndOnlyTheLastButtonCloses)
{
    for (const Launcher& each : launchers()) {
        SCOPED_TRACE(text(each.screen));
        ASSERT_FALSE(each.buttons.isEmpty());
        EXPECT_EQ(each.buttons.last().target.kind, TargetKind::CloseLauncher);
        std::set<std::string> seen;
        for (qsizetype i = 0; i < each.buttons.size(); ++i) {
            const Button& button = each.buttons[i];
            EXPECT_TRUE(!button.caption.isEmpty() && button.caption == button.caption.trimmed())
                << text(button.caption);
            EXPECT_TRUE(seen.insert(text(button.caption)).second) << "twice: " << text(button.caption);
            if (i + 1 < each.buttons.size())
                EXPECT_NE(button.target.kind, TargetKind::CloseLauncher) << text(button.caption);
        }
    }
}

// ---------------------------------------------------------------- invariants

TEST(CommandMapInvariants, ScreenTargetsNameAScreenClass)
{
    // Only screen targets carry a class name.
    for (const Place& place : everyTarget()) {
        if (place.target.kind != TargetKind::Screen)
            continue;
        EXPECT_FALSE(place.target.name.isEmpty()) << place.where;
        // A screen class's name, never the old program's form code.
        static const QRegularExpression className(QStringLiteral("^[A-Z][A-Za-z]+$"));
        // The pattern allows only letters and requires a leading capital, so a name with digits,
        // such as TfPri4030, fails it.
        EXPECT_TRUE(className.match(place.target.name).hasMatch()) << place.where;
        EXPECT_FALSE(place.target.name.startsWith(QStringLiteral("Tf"))) << place.where;
        EXPECT_EQ(place.target.name, place.target.name.trimmed()) << place.where;
    }
}

// A page must come with a page form and vice versa, and any page must be 1 or more. A page form
// also implies a screen target.
TEST(CommandMapInvariants, APageGoesWithAPageFormAndOnlyThen)
{
    for (const Place& place : everyTarget()) {
        const Target& target = place.target;
        if (target.form == PageForm::None) {
            EXPECT_EQ(target.page, 0) << place.where << ": " << describe(target);
        } else {
            EXPECT_EQ(target.kind, TargetKind::Screen) << place.where;
            EXPECT_GE(target.page, 1) << place.where << ": " << describe(target);
        }
        // Tab form is reserved for PersonalCard.
        if (target.form == PageForm::Tab)
            EXPECT_EQ(text(target.name), "PersonalCard") << place.where;
    }
}

// The cash gate must be set on exactly the 금전출납 menu entries, all of which open CashBookScreen.
// Launcher and toolbar targets never carry it.
TEST(CommandMapInvariants, OnlyCashBookMenuEntriesPassTheGate)
{
    for (const Place& place : menuTargets()) {
        // rfind with position 0 acts as a starts-with test on the label that menuTargets built.
        const bool cashMenu = place.where.rfind("menu 금전출납 / ", 0) == 0;
        EXPECT_EQ(place.target.cashGate, cashMenu) << place.where;
        if (cashMenu)
            EXPECT_EQ(text(place.target.name), "CashBookScreen") << place.where;
    }
    for (const Place& place : launcherTargets())
        EXPECT_FALSE(place.target.cashGate) << place.where;
    for (const Button& button : toolbar())
        EXPECT_FALSE(button.target.cashGate) << text(button.caption);
}

// Each opening flag is tied to its screens: busy to InquiryScreen, first caption to
// LeaveRestReturnScreen and noSuspend to the four listed screens. Non-screen targets carry no
// flags at all.
TEST(CommandMapInvariants, ExtraStepsBelongToTheirOwnScreens)
{
    const std::set<std::string> unsuspended = {"CashOpeningBalanceScreen", "MonthClosingScreen", "MonthClosingCancelScreen", "HolidaysScreen"};
    std::set<std::string> seenUnsuspended;
    for (const Place& place : everyTarget()) {
        const Target& target = place.target;
        const std::string name = text(target.name);
        if (target.busyCursor)
            EXPECT_EQ(name, "InquiryScreen") << place.where;
        if (!target.firstButtonCaption.isEmpty())
            EXPECT_EQ(name, "LeaveRestReturnScreen") << place.where;
        if (target.noSuspend) {
            EXPECT_EQ(unsuspended.count(name), 1u) << place.where;
            seenUnsuspended.insert(name);
        }
        if (target.kind != TargetKind::Screen)
            EXPECT_FALSE(target.busyCursor || target.cashGate || target.maximized || target.noSuspend ||
                         !target.firstButtonCaption.isEmpty())
                << place.where << ": " << describe(target);
    }
    // Equality of the sets, and not just membership, requires every listed unsuspended screen to
    // be reached by at least one target.
    EXPECT_EQ(seenUnsuspended, unsuspended);
}

// Only screen targets are compared. Each launcher screen name has to occur among the menu screens,
// and the set holds each name once.
TEST(CommandMapInvariants, EveryScreenALauncherOpensIsAlsoOnTheMenu)
{
    // The launchers are shortcuts to screens the menus already reach, so a
    // launcher-only class name is a misspelt one.
    std::set<std::string> menuScreens;
    for (const Place& place : menuTargets())
        if (place.target.kind == TargetKind::Screen)
            menuScreens.insert(text(place.target.name));
    for (const Place& place : launcherTargets())
        if (place.target.kind == TargetKind::Screen)
            EXPECT_EQ(menuScreens.count(text(place.target.name)), 1u) << place.where;
}

}
