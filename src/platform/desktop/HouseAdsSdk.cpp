/*
 * Runs house ads as a small state machine driven by Advance. Loaders and ads only queue work in a
 * shared State; Advance then answers loads whose delay has run out, ages the card on screen, pays
 * or closes it, and starts the next queued ad. One card is on screen at a time. The SDK owns the
 * State, while loaders, ads and button listeners hold weak references, so calls made after the SDK
 * is gone do nothing. Time moves only through Advance, which needs to be called regularly with
 * seconds.
 */
#include "platform/desktop/HouseAdsSdk.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <pugixml.hpp>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/services/Services.h"
#include "platform/templates/TemplateLibrary.h"
#include "platform/ui/Components.h"

namespace engine {

namespace {
// The card with its close button and a margin, in the units of its template.
constexpr Vec2 kCardFrame{1080, 1640};
// Added on both sides, so a view 1920 units wide gets a back at least 2120 wide.
constexpr float kBackMargin = 100;

bool BackKeyPressed() {
  Engine* engine = Engine::Current();
  if (!engine) return false;
  const std::vector<Key>& keys = engine->GetInput().KeysPressed();
  return std::find(keys.begin(), keys.end(), Key::Escape) != keys.end();
}

// Overwrites value only when the whole attribute is a number within low to high, both included.
// With limits 0 and 1, "0.5" is taken, while "1.5" and "0.5x" are logged and leave value alone. A
// missing attribute keeps it silently.
void ReadRange(const pugi::xml_node& node, const char* name, float low, float high, float& value) {
  const pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return;
  const std::string text = attribute.value();
  float read = std::nanf("");
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
  // The range test is written as a negated "inside" so that NaN, which fails both comparisons, is
  // rejected too.
  if (error != std::errc() || end != text.data() + text.size() || !(read >= low && read <= high)) {
    LogWarning(std::string("house ads settings: bad ") + name + " \"" + attribute.value() + "\", keeping " +
               std::to_string(value));
    return;
  }
  value = read;
}

}  // namespace

// False means the text did not parse or has another root, and no setting was touched. Single bad
// attributes still give true.
bool HouseAdsSettings::ReadFrom(const std::string& xmlText) {
  pugi::xml_document document;
  const pugi::xml_node root = document.load_string(xmlText.c_str()) ? document.child("house_ads") : pugi::xml_node();
  if (!root) {
    LogWarning("house ads settings: not a <house_ads> document");
    return false;
  }
  ReadRange(root, "load_delay", 0, 600, loadDelay);
  ReadRange(root, "fill_rate", 0, 1, fillRate);
  ReadRange(root, "show_failure_rate", 0, 1, showFailureRate);
  ReadRange(root, "interstitial_close_after", 0, 60, interstitialCloseAfter);
  ReadRange(root, "rewarded_duration", 0, 120, rewardedDuration);
  return true;
}

class HouseAd;

// Has to be owned by a shared_ptr, because ads and button listeners get their weak references from
// weak_from_this. The URL opener is held by reference and must outlive it.
struct HouseAdsSdk::State : std::enable_shared_from_this<HouseAdsSdk::State> {
  HouseAdsSettings settings;
  std::vector<HouseAdCard> cards;
  IUrlOpener& urlOpener;
  std::mt19937 random;
  std::size_t nextCard = 0;

  struct Load {
    AdKind kind;
    // Expires with the loader, which cancels the request without an answer.
    std::weak_ptr<AdLoaderEvents> events;
    float timeLeft;
  };
  std::vector<Load> loads;
  // Ads asked to show, the first one on screen.
  std::vector<std::weak_ptr<HouseAd>> showQueue;
  // A strong reference, unlike those in the queue: a card on screen keeps its ad alive even if the
  // game lets go of it.
  std::shared_ptr<HouseAd> showing;
  ObjectRef view;
  float shownFor = 0;
  bool rewardPaid = false;
  // Set by the close button or the back key and acted on in Advance, so the card is not destroyed
  // from inside its own button's listener.
  bool closeRequested = false;

  State(HouseAdsSettings s, std::vector<HouseAdCard> c, IUrlOpener& opener, unsigned seed)
      : settings(s), cards(std::move(c)), urlOpener(opener), random(seed) {}
  // The drawn number starts at 0 and the comparison is strict, so a share of 0 never succeeds.
  bool Draw(float share) { return std::uniform_real_distribution<float>(0, 1)(random) < share; }
  void Advance(float deltaTime);
  void StartShowing(const std::shared_ptr<HouseAd>& ad);
  bool CanClose() const;
  void UpdateView();
  void CloseView();
};

class HouseAd final : public IAd, public std::enable_shared_from_this<HouseAd> {
 public:
  HouseAd(AdKind kind, HouseAdCard shownCard, std::weak_ptr<HouseAdsSdk::State> state)
      : card(std::move(shownCard)), m_kind(kind), m_state(std::move(state)) {}
  AdKind Kind() const override { return m_kind; }
  void SetEvents(AdEvents e) override { events = std::move(e); }
  // Only queues the ad; the card appears from Advance once no other is showing. An ad can be asked
  // for once, and asked is not reset even when the show fails.
  void Show() override {
    auto state = m_state.lock();
    if (!state || destroyed || asked) return;
    asked = true;
    state->showQueue.push_back(weak_from_this());
  }
  // Dropping the events silences later callbacks. If the ad is still queued, Advance skips it.
  void Destroy() override {
    destroyed = true;
    events = {};
  }

  HouseAdCard card;
  AdEvents events;
  bool destroyed = false;
  bool asked = false;

 private:
  AdKind m_kind;
  std::weak_ptr<HouseAdsSdk::State> m_state;
};

class HouseAdLoader final : public IAdLoader {
 public:
  HouseAdLoader(AdKind kind, std::weak_ptr<HouseAdsSdk::State> state)
      : m_kind(kind), m_state(std::move(state)), m_events(std::make_shared<AdLoaderEvents>()) {}
  // Writes into the shared object instead of replacing it, so loads already waiting answer to the
  // new handlers.
  void SetEvents(AdLoaderEvents events) override { *m_events = std::move(events); }
  // An empty id fails at once, inside this call. Other requests are answered from Advance, even
  // with a delay of 0.
  void Load(const std::string& adUnitId) override {
    auto state = m_state.lock();
    if (!state) return;
    if (adUnitId.empty()) {
      if (m_events->onFailedToLoad) m_events->onFailedToLoad("empty ad unit id");
      return;
    }
    state->loads.push_back({m_kind, m_events, state->settings.loadDelay});
  }

 private:
  AdKind m_kind;
  std::weak_ptr<HouseAdsSdk::State> m_state;
  std::shared_ptr<AdLoaderEvents> m_events;
};

HouseAdsSdk::HouseAdsSdk(HouseAdsSettings settings, std::vector<HouseAdCard> cards, IUrlOpener& urlOpener,
                         unsigned seed)
    : m_state(std::make_shared<State>(settings, std::move(cards), urlOpener, seed)) {}

HouseAdsSdk::~HouseAdsSdk() = default;

std::unique_ptr<IAdLoader> HouseAdsSdk::CreateLoader(AdKind kind) {
  return std::make_unique<HouseAdLoader>(kind, m_state);
}

void HouseAdsSdk::Advance(float deltaTime) { m_state->Advance(deltaTime); }

void HouseAdsSdk::State::Advance(float deltaTime) {
  // Loads answer in request order; an answer may ask for another load.
  std::vector<Load> due;
  // Due loads are moved out before any callback runs, since a callback that calls Load appends to
  // loads and would invalidate the iterator. Such a new request waits for a later Advance.
  for (auto it = loads.begin(); it != loads.end();) {
    it->timeLeft -= deltaTime;
    if (it->timeLeft <= 0) {
      due.push_back(*it);
      it = loads.erase(it);
    } else {
      ++it;
    }
  }
  for (const Load& load : due) {
    const std::shared_ptr<AdLoaderEvents> events = load.events.lock();
    if (!events) continue;  // the loader is gone
    // Testing for no cards first also protects the modulo below from dividing by zero.
    if (cards.empty() || !Draw(settings.fillRate)) {
      if (events->onFailedToLoad) events->onFailedToLoad("no fill");
      continue;
    }
    // Cards rotate in order over successful loads only: with three cards the indices go 0, 1, 2,
    // 0. The ad gets its own copy.
    const HouseAdCard card = cards[nextCard++ % cards.size()];
    if (events->onLoaded) events->onLoaded(std::make_shared<HouseAd>(load.kind, card, weak_from_this()));
  }
  if (showing) {
    shownFor += deltaTime;
    // Paid before closing is looked at, so a close in the very frame the duration is reached still
    // earns the reward. rewardPaid keeps it to one payment per showing.
    if (showing->Kind() == AdKind::Rewarded && !rewardPaid && shownFor >= settings.rewardedDuration) {
      rewardPaid = true;
      if (!showing->destroyed && showing->events.onRewarded) showing->events.onRewarded("coins", 1);
    }
    // The back key (Escape) closes the card as its close button does, once that is shown.
    if (BackKeyPressed() && CanClose()) closeRequested = true;
    // The button's request needs no CanClose test here, because UpdateView keeps the button
    // inactive until closing is allowed.
    if (closeRequested)
      CloseView();
    else
      UpdateView();
  }
  // Tested again rather than as an else, so a card closed above can be followed by the next one in
  // the same call.
  if (!showing) {
    while (!showQueue.empty()) {
      std::shared_ptr<HouseAd> next = showQueue.front().lock();
      // Removed before the attempt, so an ad that fails to show is not retried. The loop stops
      // after one attempt either way, leaving the rest for the next Advance.
      showQueue.erase(showQueue.begin());
      if (!next || next->destroyed) continue;
      StartShowing(next);
      break;
    }
  }
}

// The failure paths return before showing is set, so the queue can move on.
void HouseAdsSdk::State::StartShowing(const std::shared_ptr<HouseAd>& ad) {
  Engine* engine = Engine::Current();
  if (Draw(settings.showFailureRate) || !engine) {
    if (ad->events.onFailedToShow) ad->events.onFailedToShow("the house ad could not be shown");
    return;
  }
  SceneObject* card = engine->Templates().Instantiate("prefabs/platform/house_ad_card");
  if (!card) {
    LogError("house ads: no card template");
    if (ad->events.onFailedToShow) ad->events.onFailedToShow("no card template");
    return;
  }
  // The dark back covers the whole window; the card fits the game area whole.
  const Screen& screen = engine->GetScreen();
  const Vec2 viewSize = ViewSize(engine->MainCamera(), screen);
  card->rectSize = {std::max(card->rectSize.x, viewSize.x + 2 * kBackMargin),
                    std::max(card->rectSize.y, viewSize.y + 2 * kBackMargin)};
  // On a view of 1920 by 1080 units without a stage, the height decides: 1080 / 1640 gives a scale
  // of about 0.66. Only the inner panel is scaled, not the back.
  const float s = FitToStage(engine->MainCamera(), screen, kCardFrame.x, kCardFrame.y);
  if (SceneObject* panel = card->FindChild("card")) panel->localScale = {s, s, 1};
  showing = ad;
  view = ObjectRef(card);
  shownFor = 0;
  rewardPaid = false;
  closeRequested = false;
  auto setText = [card](const char* path, const std::string& value) {
    SceneObject* object = card->FindPath(path);
    if (Text* text = object ? object->GetComponent<Text>() : nullptr) text->text = value;
  };
  setText("card/title", ad->card.title);
  const PlatformTextTable& texts = engine->PlatformTexts();
  setText("card/kind", ad->Kind() == AdKind::Rewarded
                           ? texts.Get(platform_text::kWatchToTheEnd, "Watch to the end for your reward")
                           : texts.Get(platform_text::kAdvertisement, "Advertisement"));
  setText("card/install_button/label", texts.Get(platform_text::kPlayFree, "Play free"));
  if (SceneObject* picture = card->FindPath("card/picture"))
    if (Image* image = picture->GetComponent<Image>()) image->sprite = ad->card.sprite;
  // The listeners live in the scene and may outlast the SDK, so they hold the state weakly.
  const std::weak_ptr<State> weak = weak_from_this();
  if (SceneObject* close = card->FindPath("card/close_button"))
    if (Button* button = close->GetComponent<Button>())
      button->AddListener([weak] {
        if (auto state = weak.lock()) state->closeRequested = true;
      });
  if (SceneObject* install = card->FindPath("card/install_button"))
    if (Button* button = install->GetComponent<Button>())
      button->AddListener([weak] {
        auto state = weak.lock();
        if (!state || !state->showing) return;
        if (state->showing->events.onClicked) state->showing->events.onClicked();
        if (!state->showing->card.url.empty()) state->urlOpener.Open(state->showing->card.url);
      });
  // Sets the countdown and hides a close button that is not yet allowed before onShown is
  // reported.
  UpdateView();
  if (ad->events.onShown) ad->events.onShown();
  if (ad->events.onImpression)
    ad->events.onImpression("{\"network\":\"house\",\"currency\":\"USD\",\"revenueUSD\":\"0.0\"}");
}

bool HouseAdsSdk::State::CanClose() const {
  // A rewarded card may be closed at any time (without the reward); an interstitial after a wait.
  return showing && (showing->Kind() == AdKind::Rewarded || shownFor >= settings.interstitialCloseAfter);
}

void HouseAdsSdk::State::UpdateView() {
  SceneObject* card = view.Get();
  if (!card || !showing) return;
  const bool rewarded = showing->Kind() == AdKind::Rewarded;
  const bool canClose = CanClose();
  if (SceneObject* close = card->FindPath("card/close_button"); close && close->ActiveSelf() != canClose)
    close->SetActive(canClose);
  std::string countdown;
  static const PlatformTextTable kEnglish;
  Engine* engine = Engine::Current();
  const PlatformTextTable& texts = engine ? engine->PlatformTexts() : kEnglish;
  if (rewarded && !rewardPaid)
    countdown = texts.Get(platform_text::kRewardIn, "Reward in {0}",
                          std::to_string(static_cast<int>(std::ceil(settings.rewardedDuration - shownFor))));
  else if (rewarded)
    countdown = texts.Get(platform_text::kRewardEarned, "Reward earned");
  if (SceneObject* object = card->FindPath("card/countdown"))
    if (Text* text = object->GetComponent<Text>(); text && text->text != countdown) text->text = countdown;
}

// The state is cleared before onDismissed runs, so the handler finds no card showing and may queue
// another ad. The local reference keeps the ad alive through the callback.
void HouseAdsSdk::State::CloseView() {
  const std::shared_ptr<HouseAd> ad = showing;
  showing.reset();
  closeRequested = false;
  if (SceneObject* card = view.Get(); card && Engine::Current()) Engine::Current()->GetScene().Destroy(card);
  view = ObjectRef();
  if (ad && !ad->destroyed && ad->events.onDismissed) ad->events.onDismissed();
}

}  // namespace engine
