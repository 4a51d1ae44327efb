/*
 * Drives one rival eater from its table row. Awake takes the ID and finds the label widgets, and
 * Init then uses that ID to bind the row, dress and feed the character, and decide whether it
 * stays visible. Weight changes pass through AddWeight, which also keeps the label current, while
 * SwitchSpeed and ISwitchSpeed call each other in turn to vary the pace.
 */
#include "gameplay/OtherAI.h"

#include "data/Const.h"
#include "data/DataContral.h"
#include "data/GameConfigurations.pb.h"
#include "data/PlayerData.h"
#include "data/PlayerModel.h"
#include "data/ResourcesConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Serialization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "gameplay/ChildLookup.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(OtherAI);

namespace {
// A list entry of a crowd row, or `fallback` when the row is short.
float Entry(const google::protobuf::RepeatedField<float>& list, int i, float fallback) {
    return i < list.size() ? list.Get(i) : fallback;
}
}  // namespace

// A switch on the hat index, so the label clears the hat: 5 gives 1.32, 8 gives 0.53, and an
// unlisted index such as 3 or -1 gives 0.1.
float OtherAI::LabelHeight(int hatIndex) {
    switch (hatIndex) {
        case 1:
        case 5:
        case 7:
            return 1.32f;
        case 0:
        case 8:
            return 0.53f;
        default:
            return 0.1f;
    }
}

void OtherAI::Awake() {
    BasePerson::Awake();
    // The scene order picks the table row: the first sibling gets ID 1. Moving siblings around
    // rebinds them to other rows.
    ID = transform()->GetSiblingIndex() + 1;
    if (Model) Skin.Find(Model.get());
    if (Top) {
        Countrys = ChildLookup::Get<eng::Image>(Top.get(), "UI/Canvas/Name/Country");
        NameTxt = ChildLookup::Get<eng::Text>(Top.get(), "UI/Canvas/Name");
        WeightTxt = ChildLookup::Get<eng::Text>(Top.get(), "UI/Canvas/Weight");
    }
}

void OtherAI::Init() {
    const GameConfigurations* tables = DataContral::ExcleData.get();
    Data = nullptr;
    if (tables)
        for (const OtherAIData& row : tables->m_otheraidata())
            if (row.id() == ID) {
                // Data points into the loaded tables and owns nothing, so it is valid only as long
                // as they stay in place. The first row with a matching ID wins.
                Data = &row;
                break;
            }
    if (!Data) {
        eng::Log::Error(transform()->GetPath(), ": no crowd table row with ID ", ID,
                        "; the character is hidden");
        gameObject()->SetActive(false);
        return;
    }
    // A short row is only logged; SwitchSpeed then uses 1 for each number it lacks.
    if (Data->eatspeed_size() < 2 || Data->switchspeed_size() < 2)
        eng::Log::Error(transform()->GetPath(), ": crowd row ", ID,
                        " needs two EatSpeed and two SwitchSpeed numbers");
    SelectItem(Data->foodindex());
    ResetModel();
    RefreshHat();
    RefreshGlasses();
    AddWeight(Data->value());
    Play();
    RefreshWeightTxt();
    const PlayerData* record = DataContral::playerData.get();
    // A ShowValue equal to the best weight still shows the rival. Returning here also keeps the
    // pace timer from starting on a hidden character.
    if (record && Data->showvalue() > record->MaxPlayerPower) {
        gameObject()->SetActive(false);
        return;
    }
    SwitchSpeed();
}

float OtherAI::WeightReward() {
    const GameConfigurations* tables = DataContral::ExcleData.get();
    if (!Data || !tables || Data->foodindex() < 0 ||
        Data->foodindex() >= tables->m_newitemdata_size())
        return 0;
    return tables->m_newitemdata(Data->foodindex()).value() * 0.1f;
}

// The base version is deliberately not called, which keeps the rival's bites silent.
void OtherAI::OnStartEat(int /*index*/) {}

void OtherAI::AddWeight(float value) {
    GrowAccumulators(value);
    SetWeight(Weight() + value);
    eng::Text* label = WeightTxt.get();
    if (!label) return;
    // Ends the previous fade first, so that quick bites don't leave several fades redrawing one
    // label.
    if (labelFade_) labelFade_.Kill();
    eng::Ref<OtherAI> self(this);
    // The fade serves as a 0.1 s clock: its update callback redraws the label while the height
    // changes. The callback holds a Ref and checks it, because the character may be gone before
    // the fade ends.
    labelFade_ = eng::tween::Fade(label, 1.0f, 0.1f).OnUpdate([self] {
        if (OtherAI* p = self.get()) p->RefreshWeightTxt();
    });
}

void OtherAI::RefreshWeightTxt() {
    if (!WeightTxt) return;
    if (shownHight_.Update(Hight())) WeightTxt->SetText(shownHight_.text());
}

void OtherAI::SetCountry(const AINameData& data) {
    const ResourcesConfig* config = DataContral::Config.get();
    if (Countrys && config) {
        int i = data.countryindex();
        if (i >= 0 && size_t(i) < config->CountryIcons.size())
            Countrys->SetSprite(config->CountryIcons[size_t(i)]);
        else
            eng::Log::Error(transform()->GetPath(), ": no flag for country ", i);
    }
    if (NameTxt) NameTxt->SetText(data.name());
}

void OtherAI::RefreshHat() {
    if (!DataContral::Player) return;
    // Drawn once and kept, so that the hat shown and the label height belong to the same index.
    int index = DataContral::Player->HatModel.GetNoSelectIndex();
    Skin.ShowHat(index);
    if (Top)
        if (eng::Transform* ui = Top->Find("UI")) ui->SetLocalPosition({0, LabelHeight(index), 0});
}

void OtherAI::RefreshGlasses() {
    if (DataContral::Player) Skin.ShowGlasses(DataContral::Player->GlassModel.GetNoSelectIndex());
}

void OtherAI::SetColor(int index) {
    Skin.SetColor(index);
}

void OtherAI::SwitchSpeed() {
    if (!Data) return;
    int r = eng::Random::Range(0, 100);
    // With EatSpeed {2, 0.5}, r = 30 gives a pause of 1 and WaitSpeed 1, while r = 70 gives a
    // pause of 2 and WaitSpeed 0.5.
    float pause = Entry(Data->eatspeed(), 0, 1) * (r < 50 ? Entry(Data->eatspeed(), 1, 1) : 1.0f);
    SetAnimFloat("WaitSpeed", 1 / pause);
    float next =
        eng::Random::Range(Entry(Data->switchspeed(), 0, 1), Entry(Data->switchspeed(), 1, 1));
    // Each call starts one wait that leads to the next call, so a second outside call would run a
    // second chain beside the first. An inactive character starts no wait, and its chain ends.
    if (isActiveAndEnabled()) StartCoroutine(ISwitchSpeed(next));
}

eng::Routine OtherAI::ISwitchSpeed(float delay) {
    co_await eng::WaitForSeconds(delay);
    SwitchSpeed();
}
