#pragma once
// The ids of the game's text table (Data/game_texts_<language>.txt). A phrase group is a run
// of consecutive ids from its first one up to the first id the table lacks.
namespace TextIds {

// Win dialog.
constexpr int kContinue = 1;
constexpr int kDoubleReward = 2;
constexpr int kReward = 3;
constexpr int kBonusWords = 5;
// Level screen and start screen.
constexpr int kAlreadyFound = 4;
constexpr int kLevel = 6;  // the play button: "Level" + " " + number
constexpr int kPlay = 7;   // the play button before the first level
// Dialog headers and buttons.
constexpr int kSettings = 8;
constexpr int kMoreGames = 9;
constexpr int kStore = 10;
constexpr int kFreeCoins = 11;
constexpr int kHandfulOfCoins = 12;
constexpr int kPouchOfCoins = 13;
constexpr int kChestOfCoins = 14;
constexpr int kMountainOfTreasure = 15;
constexpr int kWatch = 16;
constexpr int kCollect = 17;
constexpr int kCoinsForWatching = 18;
constexpr int kGotIt = 19;
constexpr int kRateHeader = 200;
constexpr int kRateRequest = 201;
constexpr int kNoStoreConnection = 203;
constexpr int kNoConnectionHeader = 204;
// A purchase the store could not write down, so it took no money.
constexpr int kPurchaseNotRecordedHeader = 310;
constexpr int kPurchaseNotRecorded = 311;
// The mascot's first phrase and the tutorial's hint.
constexpr int kMascotTutorialPhrase = 205;
constexpr int kSwipeTutorial = 206;
// The options dialog's button that reopens the privacy choice.
constexpr int kPrivacy = 207;
// Why a common word that is no noun in its dictionary form does not count (the Russian game).
constexpr int kOnlyNouns = 208;
// The options dialog's calmer-motion switch; the level screen's line while the square hint
// waits for a tap on a closed square.
constexpr int kCalmMotion = 700;
constexpr int kSquareHintPrompt = 701;
// The win dialog's title.
constexpr int kLevelComplete = 400;
// The chest's list of the bonus words found in the level: its header, its empty state, and
// the line under a cut list ("{0}" stands for the number of words left out).
constexpr int kBonusWordsHeader = 401;
constexpr int kNoBonusWordsYet = 402;
constexpr int kMoreBonusWords = 403;
// The level screen's badge beside the chest while a bonus word flies into it.
constexpr int kBonusMark = 420;
// The badge when the last bonus word on offer lands in the chest.
constexpr int kChestFull = 461;
// Praise for a long word, weakest first: one id per step of WordPraise::PraiseStep.
constexpr int kPraiseFirst = 430;
// The notice about a level that cannot be loaded and is skipped: its header and its text.
constexpr int kLevelUnavailableHeader = 440;
constexpr int kLevelUnavailable = 441;
// The desktop's ad card: its line for an interstitial and for a rewarded ad, its button, and
// the rewarded countdown ("{0}": seconds left) and its end.
constexpr int kAdCardAdvertisement = 500;
constexpr int kAdCardWatchToTheEnd = 501;
constexpr int kAdCardPlayFree = 502;
constexpr int kAdCardRewardIn = 503;
constexpr int kAdCardRewardEarned = 504;
// The desktop store's confirmation of a purchase, and a coin pack's name ("{0}": the coins).
constexpr int kStoreConfirmTitle = 510;
constexpr int kStoreConfirmQuestion = 511;
constexpr int kStoreConfirmCancel = 512;
constexpr int kStoreConfirmBuy = 513;
constexpr int kCoinPackName = 514;
// The no-ads pack: the store's row (its name, what it does, the caption of an owned pack), and
// restoring purchases from the options (the button, which heads the answer too, and the answer).
constexpr int kNoAdsPack = 530;
constexpr int kNoAdsPackDescription = 531;
constexpr int kNoAdsPackOwned = 532;
constexpr int kRestorePurchases = 533;
constexpr int kPurchasesRestored = 534;
constexpr int kNothingToRestore = 535;
// The tutorial's line about playing from the keyboard (desktop).
constexpr int kKeyboardTutorial = 536;
// The daily puzzle: its title ("{0}": the day and month), the months as the title writes them
// (in Russian the genitive) and as the calendar's header names them, the weekdays' short names
// from Monday, one a word, and the calendar dialog's lines and buttons.
constexpr int kDailyTitle = 600;
constexpr int kDailyMonthOfDateFirst = 601;
constexpr int kDailyMonthNameFirst = 613;
constexpr int kDailyWeekdays = 625;
constexpr int kDailyStreak = 626;
constexpr int kDailyBest = 627;
constexpr int kDailyPlay = 628;
constexpr int kDailySolvedToday = 629;
constexpr int kDailyFinishYesterday = 630;
constexpr int kDailyHeader = 631;
constexpr int kDailyBonusRule = 632;
// The win dialog's title after a daily puzzle.
constexpr int kDailyWinTitle = 633;

// The mascot's phrase groups, by the first id of each.
constexpr int kPhrasesLevelPassedFast = 20;
constexpr int kPhrasesLevelPassed = 50;
constexpr int kPhrasesLevelPassedManyWords = 80;
constexpr int kPhrasesStartGame = 100;
constexpr int kPhrasesGameComplete = 110;
// The start screen while the level the player left unfinished waits for them.
constexpr int kPhrasesLevelInProgress = 120;

}  // namespace TextIds
