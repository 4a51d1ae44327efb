"""The palette: every colour the interface and the 3D world use, by name.

Warm and bright: cream cards with brown ink on a dark translucent veil, gold money, green for
what the player gains, orange for selling, red for closing and battles. Colours are "#RRGGBB" or
"#RRGGBBAA"; `alpha()` gives a name with another opacity.
"""

WHITE = "#FFFFFF"
BLACK = "#000000"
CLEAR = "#00000000"

# cards and ink
CREAM = "#FFF8EE"
CARD_EDGE = "#E8C9A0"
BROWN = "#5A3A1E"
SOFT_BROWN = "#A0652C"
INK = "#7A4A24"
STONE = "#8D6E63"  # quiet buttons (back, refuse)
BAR = "#3B2414B3"  # dark bars over the world
BAR_DARK = "#3B2414E0"

# colours of things
GOLD = "#FFC83D"
GOLD_DEEP = "#F5A623"
GOLD_EDGE = "#D99A1E"
AMBER = "#C77C0E"
ORANGE = "#FF8A3D"
ORANGE_DEEP = "#E0661F"
GREEN = "#4CC26B"
DARK_GREEN = "#2E8A47"
SWITCH_GREEN = "#22D45F"
RED = "#E5484D"
RED_DEEP = "#B8262B"
BLUE = "#3E9BFF"
BLUE_DEEP = "#2A78D6"
PURPLE = "#9B6CF0"
PINK = "#FF6FA8"
PINK_INK = "#D94F86"  # weights written in pink on light cards
TEAL = "#22B8A8"
GREY = "#9094A0"
LIGHT_GREY = "#9E9E9E"
SLATE = "#546E7A"
NIGHT = "#4A4E9C"
MOON = "#FFF3B0"

# shadows and veils
SHADOW = "#00000033"
SHADOW_DEEP = "#00000044"
EDGE = "#00000030"
VEIL = "#00000099"
DIM = "#000000A0"
SILHOUETTE = "#3A3340"

# skins: the swatches of the body colours (the body materials' colours), in skin order
BODY_COLOURS = ["#FF8A80", "#FFD180", "#FFF59D", "#A5D6A7", "#80DEEA", "#90CAF9", "#CE93D8",
                "#F2B48C", "#BCAAA4"]
# the 3D hats and glasses, in skin order (their icons are pictures; these tint their slots)
HAT_COLOURS = ["#E5484D", "#F76B15", "#FFC53D", "#46A758", "#12A594", "#0090FF", "#6E56CF",
               "#D6409F", "#8D6E63"]
GLASS_COLOURS = ["#1F1F1F", "#3E63DD", "#E54D2E", "#30A46C", "#AB4ABA", "#FFB224", "#0797B9",
                 "#E93D82", "#6F6E77"]


# ----------------------------------------------------------------------------- more of the interface
# sprites, the battle and the panels
WHITE_CLEAR = "#FFFFFF00"
BAR_TRACK = "#0000002A"
MARKER_WHITE = "#FFFFFFB0"
RECORD_GREY = "#7A7A7A"
BAR_HALF = "#3B241480"
BAR_STRONG = "#3B2414C0"
EDGE_LIGHT = "#00000020"
LIGHT_SILVER = "#E0E0E0"
LOCK_GREY = "#616161"
PLAYER_LINE = "#4FA3FFCC"
RED_BUTTON_BOTTOM = "#C62F34"
RED_BUTTON_SHADOW = "#8E1F23"
RIVAL_LINE = "#FF8A3DCC"
RIVAL_PEACH = "#FFB199"
SCROLL = "#FFE7B3"
SCROLL_EDGE = "#E0A24A"
UNKNOWN_GREY = "#BDBDBD"
VICTORY_ORANGE = "#E65100"
WHITE_RAYS = "#FFFFFFAA"
BRONZE = "#E0915A"
BRONZE_EDGE = "#A85A2A"
BRONZE_LIGHT = "#F6C39C"
GLOW_EDGE = "#FFD36A"
GLOW_FILL = "#FFE9A8"
GOLD_LIGHT = "#FFE69A"
KNOB_EDGE = "#00000022"
LOCKED_ICON = "#2E2A33F2"
LOCK_SLATE = "#5E5A66"
MINE_CARD = "#FFE7A8"
NIGHT_DEEP = "#2E3170"
PAGE_DOT = "#D8C7AE"
PARCHMENT = "#F3E6D3"
RANK_ORANGE = "#FF9E51"
SILVER = "#C9D1DA"
SILVER_EDGE = "#8F9BA8"
SILVER_LIGHT = "#F2F5F8"
STAR_EMPTY = "#E8DCCB"
STAR_EMPTY_EDGE = "#CDB89C"
TINTED_EDGE = "#C8C8C8"  # the rim of white pictures the game tints (a burst's stars)

# texts over the world: their outline and drop shadow
TEXT_OUTLINE = "#3B2414C0"
TEXT_SHADOW = "#00000066"

# locked skins: the grey of a locked swatch and the silhouette over a locked picture
LOCKED_SWATCH = "#8C8C8C"
LOCKED_SILHOUETTE = "#8C8C8CE0"
CHEF_WHITE = "#FAFAFA"  # the chef's hat
SALMON_PINK = "#FA8072"  # the salmon's picture (the fish turned pink)
ROAST = "#C47828"  # the golden brown that roasted foods' pictures are tinted with
COIN_FACE = "#FCC42D"  # the coin picture's face, its sign and the sign's shadow
COIN_SIGN = "#8C5400"
COIN_SIGN_SHADOW = "#C47A0A"

# the start-up screens (the agreement, the consent panel, the loading screen); the entry scene and
# the compliance prefabs are written by hand in the same text and link colours
STARTUP_TEXT = "#5A4636"
LINK_BLUE = "#2F7DD1"
CARD_EDGE_LIGHT = "#F0DFC8"
QUIET_BUTTON = "#C9BFB3"
QUIET_BUTTON_EDGE = "#A89C8F"
INPUT_EDGE = "#D9C2A5"
TANGERINE = "#FFB347"  # the game's badge
TANGERINE_EDGE = "#E07B24"
AGE_GREEN = "#3BB273"  # the age rating's badge
AGE_GREEN_EDGE = "#2A8553"
LOADING_FILL = "#FFD166"

# the ad notice and the desktop's stand-in ads
AD_PANEL = "#263238"
AD_TEXT = "#ECEFF1"
AD_GREEN = "#43A047"
WHITE_EDGE = "#FFFFFF30"
AD_BANNER = "#FFF6E5"
AD_BANNER_BOTTOM = "#FFE2B8"
AD_BANNER_EDGE = "#E8B36A"
TOAST = "#2B2B2BE6"

# the tutorial overlay: the veil around the focus, the pointing hand, the banner and the card
FOCUS_VEIL = "#0B1020E0"
INFO_VEIL = "#0B1020B4"
HAND_SKIN = "#FFE3C8"
HAND_SKIN_SHADE = "#F7C9A0"
HAND_SKIN_DEEP = "#F2BE92"
HAND_EDGE = "#6B3F1F"
CUFF = "#4FA3F7"
CUFF_SHADE = "#2F7BD0"
CUFF_EDGE = "#1F4F8A"
TIP_BANNER = "#FFF3D6"
TIP_BANNER_BOTTOM = "#FFE0A3"
TIP_BANNER_EDGE = "#E39B2D"
TIP_CARD = "#FFFDF6"
TIP_CARD_BOTTOM = "#FFF1D6"
TIP_CARD_EDGE = "#E3B26A"

# the window front end's showcase scene
DEMO_BAR = "#5B3A29B0"
DEMO_BAR_EDGE = "#FFFFFF40"
DEMO_PANEL = "#FFF8EC"
DEMO_PANEL_BOTTOM = "#FBE7C6"
DEMO_PANEL_SHADOW = "#C9A57A"
DEMO_ORANGE_BOTTOM = "#FF8C1A"
DEMO_ORANGE_SHADOW = "#C25E00"
DEMO_GREEN = "#8BE06C"
DEMO_GREEN_BOTTOM = "#4DBA3A"
DEMO_GREEN_SHADOW = "#2E8B2A"
DEMO_BLUE = "#7CC8FF"
DEMO_BLUE_BOTTOM = "#3F95F2"
DEMO_BLUE_INK = "#2A6FC0"
DEMO_YELLOW = "#FFE066"
DEMO_COIN_INK = "#FFF6D5"
DEMO_RED = "#FF8A80"
DEMO_RED_EDGE = "#B71C1C"
DEMO_BADGE = "#FF4D4F"
DEMO_APPLE = "#FF6B6B"
DEMO_APPLE_BOTTOM = "#D63031"
DEMO_LEAF = "#7ED957"
DEMO_LEAF_BOTTOM = "#4CAF50"
DEMO_DOUGH = "#F3C089"
DEMO_DOUGH_BOTTOM = "#D99A5B"
DEMO_ICING = "#FF9EC7"
DEMO_ICING_BOTTOM = "#F06AA6"
DEMO_LOCK = "#B0A89A"
DEMO_LOCK_BOTTOM = "#8E8577"
DEMO_STAR_EDGE = "#E08E00"
DEMO_HEART = "#FF7AA2"
DEMO_HEART_BOTTOM = "#E83E73"
DEMO_FILL = "#9BE15D"
DEMO_FILL_BOTTOM = "#4CB944"
DEMO_RING = "#FFFFFFD0"

# ----------------------------------------------------------------------------- the world (3D)
# Materials, models and scenes of the 3D world take their colours from here.

HOME_WALLS = ["#F4E1C1", "#B3D9F2", "#F7C6D9", "#C9E4B4"]  # the home's four wall papers
HOME_FLOORS = ["#C8A27A", "#9E7452", "#D9D4CC", "#9A6B45"]  # the home's four floors
HOME_FURNITURE = ["#A47551", "#E57373", "#64B5F6", "#FFD54F"]  # the home's four furniture sets
HOME_DOORS = ["#8D6E63", "#6D4C41", "#A1887F", "#5D4037"]  # the home's door, one per wall paper
BUNTING = ["#FFEB3B", "#FF7043", "#4FC3F7", "#81C784"]  # the party wall's paper lanterns
PLANK_SHADES = ["#00000010", "#FFFFFF18"]  # alternate planks of the wooden floor, darker and lighter
RUGS = ["#E57373", "#81C784", "#BA68C8"]  # the rugs of floors 2..4
BOOKS = ["#E53935", "#1E88E5", "#43A047", "#FDD835", "#8E24AA"]  # book spines on the shelf
SHOP_WALLS = ["#FFE0B2", "#FFCCBC", "#F8BBD0", "#DCEDC8", "#B3E5FC", "#FFF59D", "#D1C4E9"]  # the street's shop fronts
SHOP_ROOFS = ["#8D6E63", "#C0504D", "#5C7A99", "#7E5A9B"]  # the street's shop roofs
AWNINGS = ["#E53935", "#FB8C00", "#43A047", "#1E88E5", "#8E24AA", "#F06292"]  # awnings and market stall canopies (striped with white)
LEAVES = ["#66BB6A", "#7CB342", "#4CAF50"]  # tree crowns
HOUSE_WALLS = ["#FFE0B2", "#FFCCBC", "#F8BBD0", "#DCEDC8", "#B3E5FC", "#FFF59D", "#E0E0E0"]  # the town's houses beyond the street
HOUSE_ROOFS = ["#C0504D", "#8D6E63", "#5C7A99", "#A1887F"]  # the town's house roofs
TOWERS = ["#CFD8DC", "#B0BEC5", "#FFE0B2", "#D7CCC8", "#C5CAE9", "#B2DFDB"]  # the city's towers
MOUNTAINS = ["#7986CB", "#9575CD", "#5C6BC0", "#7E57C2"]  # the far mountains (snow caps are SNOW)

# characters and what they wear
PANTS = "#3E5C99"
EYE = "#2B1D1A"
CHEEK = "#FF8A80"
MOUTH = "#7A1F1F"
TONGUE = "#FF7A8A"
COAL = "#212121"
HAT_BAND = "#3E2723"
LENS = "#CFE8FF"

# tables, plates and the food service
TABLE_WOOD = "#C98B55"
STOOL_WOOD = "#8D5A3B"
CLOTH_RED = "#E8574E"
CLOTH_WHITE = "#FFF6EC"
PLATE_INNER = "#EEF2F5"
STEEL = "#B0BEC5"
PEACH = "#FFCC80"
CORAL_RED = "#EF5350"
MARIGOLD = "#FFB300"
GLOW = "#FFE08A55"
SPARKLE = "#FFE27AE0"
SPARKLE_GOLD = "#FFE27A"

# soft ground shadows under things
BLOB = "#3B2A1E50"
BLOB_FAINT = "#3B2A1E45"
BLOB_CHARACTER = "#3B2A1E80"
BLOB_SERVICE = "#3B2A1E60"
BLOB_TREE = "#2E3B1E55"

# the street, the town and beyond
GRASS = "#9CCC65"
FLOOR_SAND = "#F3D9B1"
PAVING_LIGHT = "#DCC09A"
PAVING_DARK = "#C9A57C"
DARK_WOOD = "#6D4C41"
TAUPE = "#A1887F"
WINDOW_BLUE = "#9FD3FF"
WINDOW_PALE = "#B3E0FF"
SUN_YELLOW = "#FFD54F"
TOMATO = "#E53935"
LINEN = "#FFF3E0"
CHEESE_YELLOW = "#FFCA28"
GUNMETAL = "#37474F"
LAMP_POST = "#455A64"
LAMP_LIGHT = "#FFF3C4"
LEAF = "#66BB6A"
PEBBLE = "#BCAAA4"
PARASOL_RED = "#C62828"
STEEL_LIGHT = "#CFD8DC"
STEEL_DARK = "#90A4AE"
ICE_BLUE = "#81D4FA"
SNOW = "#F5F5F5"

# sky and light
SKY_DAY = "#8CC8FF"
SKY_EVENING = "#A7B8FF"
SKY_DUSK = "#6F7BD9"
SKY_NIGHT = "#2D2F73"
SKY_SPACE = "#0B0C24"
SUNLIGHT = "#FFF4E0"
AMBIENT_WORLD = "#6A6F80"
HOME_SKY = "#FFE7C7"
HOME_LIGHT = "#FFF1DC"
AMBIENT_HOME = "#76706A"

# the show stage (where a character poses for the panels' picture)
STAGE_WALL = "#FFE3B8"
STAGE_FLOOR = "#F6C992"
STAGE_SPOT = "#FFD8A8"
SHOW_BACKDROP = "#FFE9C7"

# the home's rooms
LIGHT_GOLD = "#FFE082"
WALNUT = "#5D4037"
PALE_YELLOW = "#FFF59D"
CURTAIN_PINK = "#F48FB1"
CURTAIN_GREEN = "#AED581"
PARQUET_LIGHT = "#C08A5B"
PARQUET_DARK = "#A5714A"
GRAPHITE = "#424242"
SCREEN_BLUE = "#4FC3F7"
TV_FRAME = "#263238"
FRIDGE = "#ECEFF1"
MINT = "#81C784"
ICING_PINK = "#F8BBD0"
LEAF_GREEN = "#7CB342"
SALMON = "#FF8A65"

# the world's own overlays (tips, bars, the loading screen)
SHADE = "#00000066"
SHADE_SOFT = "#00000055"
SHADE_FAINT = "#00000040"
BUTTON_SHADE = "#00000070"
WHITE_SOFT = "#FFFFFFCC"
TIP_DOT = "#FFF59DCC"
AQUA = "#80DEEA"
APRICOT = "#FFB74D"
PERSIMMON = "#FF7043"
PUMPKIN = "#FB8C00"
HOME_CARD = "#FFF8E1"

# food models, by food: their parts' colours in the order the model's builder uses them
FOOD_COLOURS = {
    "Apple": ["#E53935", "#6D4C41", "#43A047"],
    "Banana": ["#FDD835", "#6D4C41"],
    "Cookie": ["#D7A86E", "#4E342E"],
    "Donut": ["#E9A96B", "#F48FB1"],
    "Corn": ["#FBC02D", "#7CB342"],
    "Bun": ["#FAFAFA", "#E0E0E0"],
    "Dumpling": ["#FFF8E1", "#EEDCB3"],
    "Croissant": ["#D9913C", "#B5651D"],
    "Popsicle": ["#EC407A", "#D7B899"],
    "Mooncake": ["#B7793A", "#8D5524"],
    "Sushi": ["#FAFAFA", "#FF7043", "#263238"],
    "Taco": ["#F9C74F", "#6AA84F", "#C0392B"],
    "HotDog": ["#E6B36A", "#C0392B"],
    "Sandwich": ["#F5DEB3", "#7CB342", "#FF8A65"],
    "Fries": ["#E53935", "#FFD54F"],
    "Burger": ["#E0A458", "#6D4C41", "#7CB342", "#FFCA28"],
    "Pancake": ["#E9B872", "#8D4B12"],
    "Waffle": ["#E7B35A", "#B97A2A"],
    "Ramen": ["#EF5350", "#FFE082", "#FFFFFF"],
    "FriedRice": ["#42A5F5", "#FFD54F", "#81C784"],
    "Skewer": ["#8D6E63", "#A1522D", "#7CB342"],
    "Pizza": ["#F4C26B", "#D84315", "#FFE082"],
    "FriedChicken": ["#D9822B", "#FFF3E0"],
    "Steak": ["#8D3B1F", "#C0643C"],
    "Sausage": ["#B5472B"],
    "Cheese": ["#FFCA28", "#FFB300"],
    "Pineapple": ["#F9A825", "#558B2F"],
    "Watermelon": ["#2E7D32", "#E53935"],
    "Durian": ["#C0CA33", "#827717"],
    "Pudding": ["#FFD54F", "#6D4C41"],
    "IceCream": ["#D7A86E", "#F8BBD0", "#FFF9C4"],
    "Zongzi": ["#558B2F", "#AED581"],
    "Crab": ["#E64A19"],
    "Lobster": ["#D84315"],
    "Salmon": ["#FF8A65", "#FFCCBC"],
    "Hotpot": ["#B0BEC5", "#E53935", "#FFEB3B"],
    "RoastDuck": ["#A0522D", "#5D2E0F"],
    "Cake": ["#FFF3E0", "#F48FB1", "#C62828"],
    "Ham": ["#EF9A9A", "#FFF3E0"],
    "RoastChicken": ["#D9822B", "#8D4B12"],
    "PorkKnuckle": ["#8D4B12", "#FFF3E0"],
    "Pumpkin": ["#FB8C00", "#558B2F"],
    "LambLeg": ["#A0522D", "#FFF3E0"],
    "Turkey": ["#C97B30", "#7B3F00"],
    "Tuna": ["#546E7A", "#B0BEC5"],
    "GiantPizza": ["#F4C26B", "#D84315", "#FFE082"],
    "BurgerTower": ["#E0A458", "#6D4C41", "#7CB342", "#FFCA28"],
    "WeddingCake": ["#FFFFFF", "#F8BBD0"],
    "RoastPiglet": ["#E8907A", "#C0643C"],
    "RoastLamb": ["#A0673A", "#6D3B1A"],
    "Feast": ["#FFFFFF", "#E53935", "#FFCA28", "#8D4B12", "#7CB342"],
}

def alpha(colour, a):
    """`colour` with opacity `a` (0..1)."""
    return colour[:7] + "%02X" % round(max(0.0, min(1.0, a)) * 255)
