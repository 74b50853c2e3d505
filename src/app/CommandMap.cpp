/*
 * Holds the command tables behind the menu bar, the toolbar and the six launcher windows; each
 * entry pairs a caption with a Target that says what a click does. Targets start from a few
 * constructors (a screen with its page form and page, a named action, the two closes, nothing).
 * Wrappers then each set one field on a copy. Every screen is named through one table of form
 * codes, and an unknown code throws std::logic_error. The three tables are built on first use and
 * kept for the program's life, and launcher() finds a launcher's entry by its screen name.
 */
#include "app/CommandMap.h"

#include <QHash>

#include <stdexcept>

namespace CommandMap {

// A Screen target holds the screen name, how the page form treats an already open screen, and the
// page to show; the flags keep Target's defaults until one of the wrappers below sets them.
Target screen(const QString& name, PageForm form, int page)
{
    Target target;
    target.kind = TargetKind::Screen;
    target.name = name;
    target.form = form;
    target.page = page;
    return target;
}

// A named action such as "Backup"; form and page keep their defaults, since only screens use them.
Target action(const QString& name)
{
    Target target;
    target.kind = TargetKind::Action;
    target.name = name;
    return target;
}

// Closes the main window, as the 종료 entry of the first menu and the toolbar's last button do; it
// carries no name.
Target closeMainWindow()
{
    Target target;
    target.kind = TargetKind::CloseMainWindow;
    return target;
}

// Closes the launcher it is clicked on; the last button of every launcher uses it.
Target closeLauncher()
{
    Target target;
    target.kind = TargetKind::CloseLauncher;
    return target;
}

// The default Target with nothing set; the unbound 성인기초체력 button on the query launcher uses it.
Target nothing()
{
    return Target{};
}

// Each wrapper takes the Target by value and returns the changed copy, so wrappers nest, as in
// maximized(cashBook(1)). Each sets a different field, so the nesting order does not change the
// result. The busy cursor is set for the heavy inquiry pages and for the exam receipts.
Target busy(Target target)
{
    target.busyCursor = true;
    return target;
}

// Only the 금전출납 menu entries are wrapped here; the launcher cash-book buttons go through
// launcherCashBook, which leaves this unset.
Target gated(Target target)
{
    target.cashGate = true;
    return target;
}

// Set by openLauncher for every toolbar launcher button and by launcherCashBook.
Target maximized(Target target)
{
    target.maximized = true;
    return target;
}

// Used for the cash opening values, the holiday list and the two month-closing screens.
Target unsuspended(Target target)
{
    target.noSuspend = true;
    return target;
}

// Only leave() sets this, with one of the spaced mode words such as "휴     관".
Target withFirstButton(Target target, const QString& caption)
{
    target.firstButtonCaption = caption;
    return target;
}

namespace {

// The menus are written with the form codes the dojang's manuals and the
// association's forms know the screens by; each code names one screen here,
// and only here.
const QHash<QString, QString>& screensByFormCode()
{
    // Built on the first call and kept; each code appears once as a key, so it names one screen.
    // The menus and launchers still open the same screen from many places: TfFee0010 opens from
    // the fee menu, from the 기타 notices and from three launchers.
    static const QHash<QString, QString> table{
        {QStringLiteral("TfAbsRsn"), QStringLiteral("AbsenceReasonsScreen")},
        {QStringLiteral("TfAdultEstimate"), QStringLiteral("AdultFitnessTextsScreen")},
        {QStringLiteral("TfAdultEstimateCode"), QStringLiteral("AdultFitnessItemsScreen")},
        {QStringLiteral("TfAdultLevel"), QStringLiteral("AdultFitnessGradesScreen")},
        {QStringLiteral("TfAdultResult"), QStringLiteral("AdultFitnessScreen")},
        {QStringLiteral("TfAssSend"), QStringLiteral("CentralReportScreen")},
        {QStringLiteral("TfAtt0010"), QStringLiteral("AttendanceScreen")},
        {QStringLiteral("TfBod0010"), QStringLiteral("FitnessScreen")},
        {QStringLiteral("TfBuEvent"), QStringLiteral("DivisionEventsScreen")},
        {QStringLiteral("TfBuljum"), QStringLiteral("PointsBatchScreen")},
        {QStringLiteral("TfCarTime1"), QStringLiteral("BusCoursesScreen")},
        {QStringLiteral("TfCon0010"), QStringLiteral("IntakeConsultationScreen")},
        {QStringLiteral("TfDaily"), QStringLiteral("DailyStatusScreen")},
        {QStringLiteral("TfDataReceive"), QStringLiteral("TransferInScreen")},
        {QStringLiteral("TfDataSend"), QStringLiteral("TransferOutScreen")},
        {QStringLiteral("TfDel10"), QStringLiteral("PeriodDeletionScreen")},
        {QStringLiteral("TfDmPrint"), QStringLiteral("MailingLabelsScreen")},
        {QStringLiteral("TfEndCancel"), QStringLiteral("MonthClosingCancelScreen")},
        {QStringLiteral("TfEndYesNo"), QStringLiteral("MonthClosingScreen")},
        {QStringLiteral("TfEnv0030"), QStringLiteral("MoreItemSettingsScreen")},
        {QStringLiteral("TfEnviron"), QStringLiteral("ItemSettingsScreen")},
        {QStringLiteral("TfEstimate"), QStringLiteral("FitnessEvaluationTextsScreen")},
        {QStringLiteral("TfEve0010"), QStringLiteral("EventsScreen")},
        {QStringLiteral("TfExamSet"), QStringLiteral("ExamItemsScreen")},
        {QStringLiteral("TfFat"), QStringLiteral("ObesityTextsScreen")},
        {QStringLiteral("TfFee0010"), QStringLiteral("FeeScreen")},
        {QStringLiteral("TfGymInfo"), QStringLiteral("DojangInfoScreen")},
        {QStringLiteral("TfHoliday"), QStringLiteral("HolidaysScreen")},
        {QStringLiteral("TfInp0010"), QStringLiteral("ClassDataBatchScreen")},
        {QStringLiteral("TfInp0011"), QStringLiteral("ExamResultsScreen")},
        {QStringLiteral("TfInp0020"), QStringLiteral("BadgesScreen")},
        {QStringLiteral("TfJibjung"), QStringLiteral("ConcentrationBatchScreen")},
        {QStringLiteral("TfLife"), QStringLiteral("BehaviourNotesBatchScreen")},
        {QStringLiteral("TfMainTrain"), QStringLiteral("ExercisesScreen")},
        {QStringLiteral("TfMem0010"), QStringLiteral("HeadcountScreen")},
        {QStringLiteral("TfMon0010"), QStringLiteral("CashBookScreen")},
        {QStringLiteral("TfMoneyMaster"), QStringLiteral("CashOpeningBalanceScreen")},
        {QStringLiteral("TfMunche"), QStringLiteral("FitnessNormsScreen")},
        {QStringLiteral("TfPer0010"), QStringLiteral("EnrolmentForm")},
        {QStringLiteral("TfPer0020"), QStringLiteral("PersonalCard")},
        {QStringLiteral("TfPer0030"), QStringLiteral("RecordBundleScreen")},
        {QStringLiteral("TfPer0040"), QStringLiteral("RegistrationCheckScreen")},
        {QStringLiteral("TfPlanPrint"), QStringLiteral("TrainingPlanScreen")},
        {QStringLiteral("TfPri0010"), QStringLiteral("AwardCertificatesScreen")},
        {QStringLiteral("TfPri0020"), QStringLiteral("AttendanceBookByJoiningScreen")},
        {QStringLiteral("TfPri0022"), QStringLiteral("AttendanceBookByBirthdayScreen")},
        {QStringLiteral("TfPri0040"), QStringLiteral("MembershipCardsScreen")},
        {QStringLiteral("TfPri0050"), QStringLiteral("ExamNoticeScreen")},
        {QStringLiteral("TfPri0070"), QStringLiteral("GradeCertificatesScreen")},
        {QStringLiteral("TfPri0090"), QStringLiteral("ScoreSheetScreen")},
        {QStringLiteral("TfPri5050"), QStringLiteral("FitnessResultsPrintScreen")},
        {QStringLiteral("TfPri5060"), QStringLiteral("FitnessEvaluationPrintScreen")},
        {QStringLiteral("TfPri8010"), QStringLiteral("CompletionCertificatesScreen")},
        {QStringLiteral("TfPri8020"), QStringLiteral("CompletionCertificateLogScreen")},
        {QStringLiteral("TfPri8030"), QStringLiteral("TraineeRegisterScreen")},
        {QStringLiteral("TfPri8040"), QStringLiteral("FitnessAwardsScreen")},
        {QStringLiteral("TfPriSimsaTongji"), QStringLiteral("ExamResultNoticesScreen")},
        {QStringLiteral("TfPriSinchung"), QStringLiteral("ExamApplicationScreen")},
        {QStringLiteral("TfRReason"), QStringLiteral("LeaveReasonsScreen")},
        {QStringLiteral("TfRequire"), QStringLiteral("RequestsBatchScreen")},
        {QStringLiteral("TfRet0010"), QStringLiteral("LeaveRestReturnScreen")},
        {QStringLiteral("TfSM_env"), QStringLiteral("SettingsLauncher")},
        {QStringLiteral("TfSM_form"), QStringLiteral("FormsLauncher")},
        {QStringLiteral("TfSM_input"), QStringLiteral("RegistrationLauncher")},
        {QStringLiteral("TfSM_query"), QStringLiteral("InquiryLauncher")},
        {QStringLiteral("TfSM_ret"), QStringLiteral("LeavingLauncher")},
        {QStringLiteral("TfSM_sim"), QStringLiteral("ExamLauncher")},
        {QStringLiteral("TfSimpleFat"), QStringLiteral("QuickObesityScreen")},
        {QStringLiteral("TfSimsaEst"), QStringLiteral("ExamEvaluationsScreen")},
        {QStringLiteral("TfSimsaGongji"), QStringLiteral("PersonalNoticesBatchScreen")},
        {QStringLiteral("TfSimsaInfoCode"), QStringLiteral("ResultNoticeTextsScreen")},
        {QStringLiteral("TfSimsaSinchungCode"), QStringLiteral("GradeExamContentsScreen")},
        {QStringLiteral("TfTot0010"), QStringLiteral("InquiryScreen")},
        {QStringLiteral("TfTrSet"), QStringLiteral("GradeTrainingContentsScreen")},
        {QStringLiteral("TfUploadCreate1"), QStringLiteral("TraineeDataUploadScreen")},
        {QStringLiteral("TfUploadCreate2"), QStringLiteral("NewsletterUploadScreen")},
        {QStringLiteral("TfUploadCreate9"), QStringLiteral("TextMessageUploadScreen")},
        {QStringLiteral("TfrmDanNoInput"), QStringLiteral("KukkiwonNumbersScreen")},
    };
    return table;
}

// Looks the code up as Latin-1 text; formScreen("TfPer0020") gives "PersonalCard". A code missing
// from the table throws std::logic_error naming that code. A mistyped code in any builder below
// therefore makes the first call to menus(), toolbar() or launchers() throw, rather than yielding
// an entry that opens nothing.
QString formScreen(const char* code)
{
    const QString key = QString::fromLatin1(code);
    const auto found = screensByFormCode().constFind(key);
    if (found == screensByFormCode().constEnd())
        throw std::logic_error("form code without a screen: " + key.toStdString());
    return found.value();
}

// The screens that many entries share, named once so a page number is the only
// thing that differs between the lines that open them.
Target card(int tab)
{
    // The personal card on a given tab, using the Tab page form. The 개인관리 entries pass tabs 1 to
    // 12 in menu order, so 심사결과 opens tab 4 and 공지사항 tab 12; the query launcher's 개인검색 opens tab
    // 1.
    return screen(formScreen("TfPer0020"), PageForm::Tab, tab);
}

Target inquiry(int page)
{
    // Inquiry pages load every time they are opened; the 종합관리 menu passes every page from 1 to 15,
    // and the exam launcher uses page 10.
    return screen(formScreen("TfTot0010"), PageForm::EveryTimeLoad, page);
}

Target headcount(int page)
{
    // Pages 1 to 6 are the six entries of the 인원현황 menu.
    return screen(formScreen("TfMem0010"), PageForm::IfNew, page);
}

Target fitness(int page)
{
    // IfNewLoad; pages 1 to 3 back the entry, graph and print items of the 체력측정 menu, while the
    // form launcher opens page 3 with EveryTimeNoLoad instead.
    return screen(formScreen("TfBod0010"), PageForm::IfNewLoad, page);
}

Target attendance(int page)
{
    // Pages 1 to 4 back the 출석관리 menu; the 일일결석자 notice reuses page 2, and the registration
    // launcher opens page 1 without loading.
    return screen(formScreen("TfAtt0010"), PageForm::EveryTimeLoad, page);
}

Target fees(int page)
{
    // Pages 1 to 6 back the 수련비 menu; the 기타 notices reuse page 3 for 납부통지서 and page 4 for 납부확인.
    return screen(formScreen("TfFee0010"), PageForm::EveryTimeLoad, page);
}

// The leave screen is one screen with three modes; the mode word on its first
// button is what tells the user which of them the page is for.
Target leave(int page, const QString& modeWord)
{
    // The 퇴관처리 menu passes pages 1 to 3 with the spaced words for 퇴관, 휴관 and 복관, in that order.
    return withFirstButton(screen(formScreen("TfRet0010"), PageForm::EveryTimeLoad, page), modeWord);
}

Target cashBook(int page)
{
    // No flags are set here: the menu wraps this with gated() and the launchers with maximized().
    // Pages 1 to 5 are the five 금전출납 entries.
    return screen(formScreen("TfMon0010"), PageForm::EveryTimeLoad, page);
}

// The badge screen picks its page on every opening but reloads only when it
// has just been built; an open one keeps whatever the user filtered there.
Target badges(int page)
{
    // Pages 1 to 3 are the three entries under the 뱃지지급현황입력/조회 submenu; the registration launcher
    // opens page 1.
    return screen(formScreen("TfInp0020"), PageForm::EveryTimeLoadIfNew, page);
}

// A one-element path, so the caption sits directly under the menu.
MenuEntry item(const QString& caption, const Target& target)
{
    return MenuEntry{QStringList{caption}, target};
}

// A two-element path: the submenu text, then the caption. Entries that pass the same submenu
// string end up with the same first element.
MenuEntry sub(const QString& submenu, const QString& caption, const Target& target)
{
    return MenuEntry{QStringList{submenu, caption}, target};
}

// A screen target with only the name; the form and page take screen()'s default arguments.
Target plain(const QString& name)
{
    return screen(name);
}

QList<Menu> buildMenus()
{
    // The submenu captions are named once, so every entry under a submenu gives exactly the same
    // text.
    const QString registration = QStringLiteral("신규등록");
    const QString badgeMenu = QStringLiteral("뱃지지급현황입력/조회");
    const QString internet = QStringLiteral("인터넷통보자료");

    // Thirteen menus, each a caption and a list of entries made with item() or sub(). A target may
    // appear more than once: TfPriSimsaTongji and TfPri0050 open both from 심사관리 and from the
    // 인터넷통보자료 submenu, and TfPri5060 from 체력측정 and that submenu. Only the 금전출납 entries are gated.
    // TfCon0010 and TfAdultResult are the two screens here opened as IfNew on page 1.
    return {
        Menu{QStringLiteral("개인관리"),
             {
                 sub(registration, QStringLiteral("입관원서"), plain(formScreen("TfPer0010"))),
                 sub(registration, QStringLiteral("등록확인"), plain(formScreen("TfPer0040"))),
                 item(QStringLiteral("신상명세서"), card(1)),
                 item(QStringLiteral("건의사항"), card(2)),
                 item(QStringLiteral("생활기록"), card(3)),
                 item(QStringLiteral("심사결과"), card(4)),
                 item(QStringLiteral("시상내역"), card(5)),
                 item(QStringLiteral("체력측정"), card(6)),
                 item(QStringLiteral("출석현황"), card(7)),
                 item(QStringLiteral("수련비납부"), card(8)),
                 item(QStringLiteral("뱃지지급"), card(9)),
                 item(QStringLiteral("상벌점내역"), card(10)),
                 item(QStringLiteral("집중도"), card(11)),
                 item(QStringLiteral("공지사항"), card(12)),
                 item(QStringLiteral("개인자료일괄출력"), plain(formScreen("TfPer0030"))),
                 item(QStringLiteral("종료"), closeMainWindow()),
             }},
        // The heavy inquiry pages scan every member row; the busy cursor tells
        // the user the click was taken, and the page's own loading clears it.
        // The page numbers follow the screen's page order, not the menu order.
        Menu{QStringLiteral("종합관리"),
             {
                 item(QStringLiteral("명단/부별/입관일조회"), busy(inquiry(1))),
                 item(QStringLiteral("학교/학년/성별조회"), inquiry(2)),
                 item(QStringLiteral("급품/단증번호조회"), inquiry(3)),
                 item(QStringLiteral("주소/지역별조회"), inquiry(4)),
                 item(QStringLiteral("수련생/가족/생일조회"), inquiry(5)),
                 item(QStringLiteral("시상내역조회"), inquiry(6)),
                 item(QStringLiteral("상벌점내역조회"), inquiry(7)),
                 item(QStringLiteral("건의사항내용조회"), inquiry(8)),
                 item(QStringLiteral("종합시상내역조회"), inquiry(9)),
                 item(QStringLiteral("심사신청서/접수증"), inquiry(10)),
                 item(QStringLiteral("생활기록내용조회"), busy(inquiry(11))),
                 item(QStringLiteral("심사결과평가내용조회"), busy(inquiry(14))),
                 item(QStringLiteral("코스별탑승현황조회"), busy(inquiry(12))),
                 item(QStringLiteral("집중도현황조회"), busy(inquiry(13))),
                 item(QStringLiteral("개인공지사항조회"), busy(inquiry(15))),
                 item(QStringLiteral("일일현황/업무일지작성"), plain(formScreen("TfDaily"))),
                 item(QStringLiteral("입관상담내용입력/조회"),
                      screen(formScreen("TfCon0010"), PageForm::IfNew, 1)),
                 item(QStringLiteral("행사참가현황입력/조회"), plain(formScreen("TfEve0010"))),
                 sub(badgeMenu, QStringLiteral("일괄/개인 지급"), badges(1)),
                 sub(badgeMenu, QStringLiteral("지급현황"), badges(2)),
                 sub(badgeMenu, QStringLiteral("주문현황"), badges(3)),
                 item(QStringLiteral("수료증발급현황조회"), plain(formScreen("TfPri8020"))),
             }},
        // An open statistics screen keeps the page the user is reading.
        Menu{QStringLiteral("인원현황"),
             {
                 item(QStringLiteral("전체인원현황"), headcount(1)),
                 item(QStringLiteral("당해년도증감현황"), headcount(2)),
                 item(QStringLiteral("년간대비증감현황"), headcount(3)),
                 item(QStringLiteral("퇴관사유별현황"), headcount(4)),
                 item(QStringLiteral("휴관사유별현황"), headcount(5)),
                 item(QStringLiteral("입관동기별현황"), headcount(6)),
             }},
        Menu{QStringLiteral("일괄입력"),
             {
                 item(QStringLiteral("부/학년/반/수련비"), plain(formScreen("TfInp0010"))),
                 item(QStringLiteral("생활기록내용일괄입력"), plain(formScreen("TfLife"))),
                 item(QStringLiteral("건의사항내용일괄입력"), plain(formScreen("TfRequire"))),
                 item(QStringLiteral("개인공지사항일괄입력"), plain(formScreen("TfSimsaGongji"))),
                 item(QStringLiteral("상벌점내역일괄입력"), plain(formScreen("TfBuljum"))),
                 item(QStringLiteral("집중도일괄입력"), plain(formScreen("TfJibjung"))),
                 item(QStringLiteral("단증번호일괄입력"), plain(formScreen("TfrmDanNoInput"))),
             }},
        Menu{QStringLiteral("체력측정"),
             {
                 item(QStringLiteral("측정결과입력/조회"), fitness(1)),
                 item(QStringLiteral("측정자료그래프출력"), fitness(2)),
                 item(QStringLiteral("체력측정표인쇄"), fitness(3)),
                 item(QStringLiteral("측정결과일괄출력"), plain(formScreen("TfPri5050"))),
                 item(QStringLiteral("측정결과평가일괄출력"), plain(formScreen("TfPri5060"))),
                 item(QStringLiteral("체력측정시상"), plain(formScreen("TfPri8040"))),
                 item(QStringLiteral("비만도측정"), plain(formScreen("TfSimpleFat"))),
                 item(QStringLiteral("성인기초체력측정"),
                      screen(formScreen("TfAdultResult"), PageForm::IfNew, 1)),
             }},
        Menu{QStringLiteral("심사관리"),
             {
                 item(QStringLiteral("급증발부"), plain(formScreen("TfPri0070"))),
                 item(QStringLiteral("심사채점표"), plain(formScreen("TfPri0090"))),
                 item(QStringLiteral("심사안내문"), plain(formScreen("TfPri0050"))),
                 item(QStringLiteral("심사신청서"), plain(formScreen("TfPriSinchung"))),
                 item(QStringLiteral("심사결과일괄입력"), plain(formScreen("TfInp0011"))),
                 item(QStringLiteral("심사결과평가일괄입력"), plain(formScreen("TfSimsaEst"))),
                 item(QStringLiteral("심사결과통지서일괄발부"), plain(formScreen("TfPriSimsaTongji"))),
             }},
        Menu{QStringLiteral("출석관리"),
             {
                 item(QStringLiteral("출석부출력/입관일자"), plain(formScreen("TfPri0020"))),
                 item(QStringLiteral("출석부출력/납부일자"), plain(formScreen("TfPri0022"))),
                 item(QStringLiteral("일일결석자입력"), attendance(1)),
                 item(QStringLiteral("일일결석자확인"), attendance(2)),
                 item(QStringLiteral("결석현황/월간/일수별"), attendance(3)),
                 item(QStringLiteral("개근상대상자검색/발부"), attendance(4)),
             }},
        Menu{QStringLiteral("수련비"),
             {
                 item(QStringLiteral("수련비납부등록"), fees(1)),
                 item(QStringLiteral("수련비납부현황/당월"), fees(2)),
                 item(QStringLiteral("미납현황/납부통지서"), fees(3)),
                 item(QStringLiteral("납부영수증발부"), fees(4)),
                 item(QStringLiteral("미납수련비정산"), fees(5)),
                 item(QStringLiteral("연말정산/세무서제출"), fees(6)),
             }},
        Menu{QStringLiteral("퇴관처리"),
             {
                 item(QStringLiteral("퇴관처리"), leave(1, QStringLiteral("퇴     관"))),
                 item(QStringLiteral("휴관처리"), leave(2, QStringLiteral("휴     관"))),
                 item(QStringLiteral("복관처리"), leave(3, QStringLiteral("복     관"))),
             }},
        Menu{QStringLiteral("양식출력"),
             {
                 item(QStringLiteral("상장발부"), plain(formScreen("TfPri0010"))),
                 item(QStringLiteral("관원증발부"), plain(formScreen("TfPri0040"))),
                 item(QStringLiteral("DM발송"), plain(formScreen("TfDmPrint"))),
                 item(QStringLiteral("수료증발부"), plain(formScreen("TfPri8010"))),
                 item(QStringLiteral("수련생명부"), plain(formScreen("TfPri8030"))),
             }},
        // A closed month must not take new cash entries, so the menu path goes
        // through the closing check first.
        Menu{QStringLiteral("금전출납"),
             {
                 item(QStringLiteral("수입/지출등록"), gated(cashBook(1))),
                 item(QStringLiteral("거래내역"), gated(cashBook(2))),
                 item(QStringLiteral("거래처등록"), gated(cashBook(3))),
                 item(QStringLiteral("입/출금항목등록"), gated(cashBook(4))),
                 item(QStringLiteral("입/출금내역조회"), gated(cashBook(5))),
             }},
        // The cash opening values and the holiday list are built without
        // suspending the main window's drawing (as are the month-end screens
        // under the last menu).
        Menu{QStringLiteral("환경설정"),
             {
                 item(QStringLiteral("사용자정의1"), plain(formScreen("TfEnviron"))),
                 item(QStringLiteral("사용자정의2"), plain(formScreen("TfEnv0030"))),
                 item(QStringLiteral("탑승현황코드"), plain(formScreen("TfCarTime1"))),
                 item(QStringLiteral("심사항목설정"), plain(formScreen("TfExamSet"))),
                 item(QStringLiteral("급별수련내용"), plain(formScreen("TfTrSet"))),
                 item(QStringLiteral("급별심사내용"), plain(formScreen("TfSimsaSinchungCode"))),
                 item(QStringLiteral("결석사유설정"), plain(formScreen("TfAbsRsn"))),
                 item(QStringLiteral("휴퇴관사유설정"), plain(formScreen("TfRReason"))),
                 item(QStringLiteral("문체부값설정"), plain(formScreen("TfMunche"))),
                 item(QStringLiteral("체육관등록정보"), plain(formScreen("TfGymInfo"))),
                 item(QStringLiteral("비만평가내용설정"), plain(formScreen("TfFat"))),
                 item(QStringLiteral("체력측정결과평가"), plain(formScreen("TfEstimate"))),
                 item(QStringLiteral("심사결과안내문"), plain(formScreen("TfSimsaInfoCode"))),
                 item(QStringLiteral("성인체력측정항목"), plain(formScreen("TfAdultEstimateCode"))),
                 item(QStringLiteral("성인체력등급표"), plain(formScreen("TfAdultLevel"))),
                 item(QStringLiteral("성인체력측정평가"), plain(formScreen("TfAdultEstimate"))),
                 item(QStringLiteral("금전출납초기값설정"), unsuspended(plain(formScreen("TfMoneyMaster")))),
                 item(QStringLiteral("공휴일/공통행사등록"), unsuspended(plain(formScreen("TfHoliday")))),
                 item(QStringLiteral("부별행사등록"), plain(formScreen("TfBuEvent"))),
                 item(QStringLiteral("주운동/세부운동등록"), plain(formScreen("TfMainTrain"))),
             }},
        Menu{QStringLiteral("기  타"),
             {
                 item(QStringLiteral("자료보관"), action(QStringLiteral("Backup"))),
                 item(QStringLiteral("자료복구"), action(QStringLiteral("Restore"))),
                 item(QStringLiteral("자료삭제"), plain(formScreen("TfDel10"))),
                 item(QStringLiteral("월마감작업"), unsuspended(plain(formScreen("TfEndYesNo")))),
                 item(QStringLiteral("월마감취소"), unsuspended(plain(formScreen("TfEndCancel")))),
                 item(QStringLiteral("분석자료"), plain(formScreen("TfAssSend"))),
                 item(QStringLiteral("온라인퇴관자료"), plain(formScreen("TfDataSend"))),
                 item(QStringLiteral("온라인입관자료"), plain(formScreen("TfDataReceive"))),
                 sub(internet, QStringLiteral("수련생자료"), plain(formScreen("TfUploadCreate1"))),
                 sub(internet, QStringLiteral("통신문"), plain(formScreen("TfUploadCreate2"))),
                 sub(internet, QStringLiteral("심사결과"), plain(formScreen("TfPriSimsaTongji"))),
                 sub(internet, QStringLiteral("심사안내문"), plain(formScreen("TfPri0050"))),
                 sub(internet, QStringLiteral("납부통지서"), fees(3)),
                 sub(internet, QStringLiteral("체력측정"), plain(formScreen("TfPri5060"))),
                 // The notice files are made from the same pages the daily
                 // work uses, so these reuse the attendance and fee entries.
                 sub(internet, QStringLiteral("일일결석자"), attendance(2)),
                 sub(internet, QStringLiteral("납부확인"), fees(4)),
                 sub(internet, QStringLiteral("SMS 전송"), plain(formScreen("TfUploadCreate9"))),
                 item(QStringLiteral("수련계획안작성"), plain(formScreen("TfPlanPrint"))),
             }},
    };
}

// Launchers fill the work area; the toolbar asks for them maximized so a
// launcher brought back to the front does not reappear at a smaller size.
Target openLauncher(const QString& name)
{
    // Maximized over the plain screen, for each of the six launcher buttons on the toolbar.
    return maximized(plain(name));
}

QList<Button> buildToolbar()
{
    // Seven buttons: one for each of the six launchers, in the order buildLaunchers lists them,
    // and a last one that closes the main window. The captions keep their leading space and inner
    // spacing.
    return {
        Button{QStringLiteral(" 등 록 업 무"), openLauncher(formScreen("TfSM_input"))},
        Button{QStringLiteral(" 조 회 업 무"), openLauncher(formScreen("TfSM_query"))},
        Button{QStringLiteral(" 퇴 관 업 무"), openLauncher(formScreen("TfSM_ret"))},
        Button{QStringLiteral(" 양 식 출 력"), openLauncher(formScreen("TfSM_form"))},
        Button{QStringLiteral(" 심 사 업 무"), openLauncher(formScreen("TfSM_sim"))},
        Button{QStringLiteral(" 환 경 정 의"), openLauncher(formScreen("TfSM_env"))},
        Button{QStringLiteral(" 종       료"), closeMainWindow()},
    };
}

// On a launcher the cash book opens directly and maximized; only the menu
// entries go through the month-closing check.
Target launcherCashBook(int page)
{
    return maximized(cashBook(page));
}

QList<Launcher> buildLaunchers()
{
    // Shared by five buttons: 심사채점 and 심사결과 on the registration launcher, and the three promotion
    // buttons on the exam launcher, all open TfInp0011 plainly.
    const Target examResults = plain(formScreen("TfInp0011"));
    // The exam launcher's 국기원 and 심사접수증 both open inquiry page 10 with the busy cursor, the same
    // page the menu's 심사신청서/접수증 entry opens without it.
    const Target examReceipts = busy(inquiry(10));

    // Six launchers, each keyed by its launcher screen name from formScreen, which is what
    // launcher() compares, with a title and a list of buttons that ends in closeLauncher. Some
    // buttons differ from the menu paths to the same screen. The registration launcher's 결석자입력 and
    // the form launcher's 체력측정표 use EveryTimeNoLoad. 입관상담 opens TfCon0010 on page 2 from the
    // registration launcher but on page 1 from the query launcher.
    return {
        Launcher{formScreen("TfSM_input"),
                 QStringLiteral("등 록 업 무"),
                 {
                     Button{QStringLiteral("입관원서작성"), plain(formScreen("TfPer0010"))},
                     Button{QStringLiteral("체력측정입력"), plain(formScreen("TfBod0010"))},
                     Button{QStringLiteral("결석자입력"),
                            screen(formScreen("TfAtt0010"), PageForm::EveryTimeNoLoad, 1)},
                     Button{QStringLiteral("수련비납부"), plain(formScreen("TfFee0010"))},
                     Button{QStringLiteral("수입지출등록"), launcherCashBook(1)},
                     Button{QStringLiteral("거래처관리"), launcherCashBook(3)},
                     Button{QStringLiteral("상벌점일괄입력"), plain(formScreen("TfBuljum"))},
                     Button{QStringLiteral("행사관리"), plain(formScreen("TfEve0010"))},
                     Button{QStringLiteral("입관상담"), screen(formScreen("TfCon0010"), PageForm::IfNew, 2)},
                     Button{QStringLiteral("뺏지지급"), badges(1)},
                     Button{QStringLiteral("부/학년/수련비"), plain(formScreen("TfInp0010"))},
                     Button{QStringLiteral("집중도"), plain(formScreen("TfJibjung"))},
                     Button{QStringLiteral("단증번호"), plain(formScreen("TfrmDanNoInput"))},
                     Button{QStringLiteral("심사채점"), examResults},
                     Button{QStringLiteral("생활기록"), plain(formScreen("TfLife"))},
                     Button{QStringLiteral("심사결과"), examResults},
                     Button{QStringLiteral("심사결과평가"), plain(formScreen("TfSimsaEst"))},
                     Button{QStringLiteral("개인공지사항"), plain(formScreen("TfSimsaGongji"))},
                     Button{QStringLiteral("건의사항"), plain(formScreen("TfRequire"))},
                     Button{QStringLiteral("종료"), closeLauncher()},
                 }},
        Launcher{formScreen("TfSM_query"),
                 QStringLiteral("조 회 업 무"),
                 {
                     Button{QStringLiteral("개인검색"), card(1)},
                     // Quick look-up: keep whatever the inquiry screen already
                     // holds, so no reload and no busy cursor.
                     Button{QStringLiteral("종합관리"),
                            screen(formScreen("TfTot0010"), PageForm::EveryTimeNoLoad, 1)},
                     Button{QStringLiteral("인원현황"), plain(formScreen("TfMem0010"))},
                     Button{QStringLiteral("뺏지지급"), plain(formScreen("TfInp0020"))},
                     Button{QStringLiteral("출석관리"), plain(formScreen("TfAtt0010"))},
                     Button{QStringLiteral("수련비납부"), plain(formScreen("TfFee0010"))},
                     Button{QStringLiteral("금전출납"), launcherCashBook(1)},
                     Button{QStringLiteral("입관상담"), screen(formScreen("TfCon0010"), PageForm::IfNew, 1)},
                     Button{QStringLiteral("일일현황"), plain(formScreen("TfDaily"))},
                     Button{QStringLiteral("행사관리"), plain(formScreen("TfEve0010"))},
                     Button{QStringLiteral("수료증발급"), plain(formScreen("TfPri8010"))},
                     Button{QStringLiteral("체력측정"), fitness(1)},
                     Button{QStringLiteral("비만도"), plain(formScreen("TfSimpleFat"))},
                     // Kept as a visible, unbound button: the adult fitness
                     // screen has its own menu entry.
                     Button{QStringLiteral("성인기초체력"), nothing()},
                     Button{QStringLiteral("종료"), closeLauncher()},
                 }},
        // All three open the leave screen as it is: a new one starts on its
        // rest page and the user switches the mode there.
        Launcher{formScreen("TfSM_ret"),
                 QStringLiteral("퇴 관 업 무"),
                 {
                     Button{QStringLiteral("퇴관처리"), plain(formScreen("TfRet0010"))},
                     Button{QStringLiteral("휴관처리"), plain(formScreen("TfRet0010"))},
                     Button{QStringLiteral("복관처리"), plain(formScreen("TfRet0010"))},
                     Button{QStringLiteral("종료"), closeLauncher()},
                 }},
        Launcher{formScreen("TfSM_form"),
                 QStringLiteral("양 식 출 력"),
                 {
                     Button{QStringLiteral("급증 발부"), plain(formScreen("TfPri0070"))},
                     Button{QStringLiteral("심사채점표"), plain(formScreen("TfPri0090"))},
                     Button{QStringLiteral("심사안내문"), plain(formScreen("TfPri0050"))},
                     Button{QStringLiteral("출석부"), plain(formScreen("TfPri0020"))},
                     Button{QStringLiteral("체력측정표"),
                            screen(formScreen("TfBod0010"), PageForm::EveryTimeNoLoad, 3)},
                     Button{QStringLiteral("수련비납부"), plain(formScreen("TfFee0010"))},
                     Button{QStringLiteral("DM발송"), plain(formScreen("TfDmPrint"))},
                     Button{QStringLiteral("관원증발부"), plain(formScreen("TfPri0040"))},
                     Button{QStringLiteral("상장발부"), plain(formScreen("TfPri0010"))},
                     Button{QStringLiteral("수료증발부"), plain(formScreen("TfPri8010"))},
                     Button{QStringLiteral("체력측정결과"), plain(formScreen("TfPri5050"))},
                     Button{QStringLiteral("참가증서"), plain(formScreen("TfEve0010"))},
                     Button{QStringLiteral("개근상발부"), plain(formScreen("TfAtt0010"))},
                     Button{QStringLiteral("체력측정시상"), plain(formScreen("TfPri8040"))},
                     Button{QStringLiteral("종 료"), closeLauncher()},
                 }},
        Launcher{formScreen("TfSM_sim"),
                 QStringLiteral("심 사 업 무"),
                 {
                     Button{QStringLiteral("일괄승급"), examResults},
                     Button{QStringLiteral("체점승급"), examResults},
                     Button{QStringLiteral("단보승급"), examResults},
                     Button{QStringLiteral("국기원"), examReceipts},
                     Button{QStringLiteral("심사접수증"), examReceipts},
                     Button{QStringLiteral("심사안내문"), plain(formScreen("TfPri0050"))},
                     Button{QStringLiteral("심사신청서"), plain(formScreen("TfPriSinchung"))},
                     Button{QStringLiteral("심사결과평가"), plain(formScreen("TfSimsaEst"))},
                     Button{QStringLiteral("심사결과통지서"), plain(formScreen("TfPriSimsaTongji"))},
                     Button{QStringLiteral("종료"), closeLauncher()},
                 }},
        Launcher{formScreen("TfSM_env"),
                 QStringLiteral("환 경 정 의"),
                 {
                     Button{QStringLiteral("사용자정의 1"), plain(formScreen("TfEnviron"))},
                     Button{QStringLiteral("사용자정의 2"), plain(formScreen("TfEnv0030"))},
                     Button{QStringLiteral("결석사유"), plain(formScreen("TfAbsRsn"))},
                     Button{QStringLiteral("급별수련내용"), plain(formScreen("TfTrSet"))},
                     Button{QStringLiteral("체육관정보"), plain(formScreen("TfGymInfo"))},
                     Button{QStringLiteral("문체부평균값"), plain(formScreen("TfMunche"))},
                     Button{QStringLiteral("심사항목설정"), plain(formScreen("TfExamSet"))},
                     Button{QStringLiteral("휴/퇴관 사유"), plain(formScreen("TfRReason"))},
                     Button{QStringLiteral("탑승현황"), plain(formScreen("TfCarTime1"))},
                     Button{QStringLiteral("비만평가내용"), plain(formScreen("TfFat"))},
                     Button{QStringLiteral("체력측정결과평가"), plain(formScreen("TfEstimate"))},
                     Button{QStringLiteral("성인체력측정항목"), plain(formScreen("TfAdultEstimateCode"))},
                     Button{QStringLiteral("심사결과안내문"), plain(formScreen("TfSimsaInfoCode"))},
                     Button{QStringLiteral("성인체력등급표"), plain(formScreen("TfAdultLevel"))},
                     Button{QStringLiteral("종료"), closeLauncher()},
                 }},
    };
}

}

const QList<Menu>& menus()
{
    // Built on the first call and returned by reference for the program's life. If buildMenus
    // throws on an unknown form code, the static stays uninitialised and the next call runs
    // buildMenus again.
    static const QList<Menu> table = buildMenus();
    return table;
}

const QList<Button>& toolbar()
{
    // The same first-use pattern as menus(), for the toolbar.
    static const QList<Button> table = buildToolbar();
    return table;
}

const QList<Launcher>& launchers()
{
    // The same first-use pattern, for the launcher table that launcher() searches.
    static const QList<Launcher> table = buildLaunchers();
    return table;
}

// A linear search over the six launchers, returning a pointer into the static table that stays
// valid for the program's life. A screen that is not a launcher, such as "PersonalCard", gives
// nullptr. The six launcher names are distinct, so at most one entry matches.
const Launcher* launcher(const QString& screen)
{
    for (const Launcher& candidate : launchers())
        if (candidate.screen == screen)
            return &candidate;
    return nullptr;
}

}
