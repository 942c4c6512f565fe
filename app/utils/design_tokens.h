#pragma once

// The design tokens: colours, radii and durations shared by every screen.
// No colour or size literal belongs anywhere else.

#include <QColor>
#include <QString>

namespace tokens {

// A colour of this table (ARGB). It stands wherever a QRgb or a QColor is
// asked for; the kit's text and mark helpers take only a Colour, so that a
// screen names the colour it means (a computed one is wrapped by hand:
// `tokens::Colour { argb }`).
struct Colour {
    QRgb argb;
    constexpr operator QRgb() const { return argb; }
    operator QColor() const { return QColor::fromRgba(argb); }
};

// Colours.
inline constexpr Colour kBrandBlue { 0xFF2196F3 };
inline constexpr Colour kSecondaryGrey { 0xFF677489 };
inline constexpr Colour kBorderGrey { 0xFFE2E8F0 };
inline constexpr Colour kTextStandard { 0xFF2A2A2A };
inline constexpr Colour kTextOnSurface { 0xFF1B1B1B };
inline constexpr Colour kDestructiveRed { 0xFFDB0000 };
inline constexpr Colour kNeutralGrey { 0xFF9E9E9E };
inline constexpr Colour kWhite { 0xFFFFFFFF };

// Form fields, pickers and sheets.
inline constexpr Colour kBrandBlueDeep { 0xFF2563EB }; // bottom of the primary gradient
inline constexpr Colour kAccentBlue { 0xFF1E9BE1 }; // back arrows, avatars, active status
inline constexpr Colour kWarningOrange { 0xFFE65100 }; // validation errors, pending states
inline constexpr Colour kSuccessGreen { 0xFF009056 };
inline constexpr Colour kErrorRed { 0xFFEF4444 }; // outlines of fields in error
inline constexpr Colour kFieldBorder { 0xFFDFDFDF }; // closed dropdown and phone boxes
inline constexpr Colour kPanelBorder { 0xFFE5E7EB }; // floating panels
inline constexpr Colour kSurfaceMuted { 0xFFF8FAFC }; // drawer search boxes
inline constexpr Colour kSelectedRow { 0xFFEFF6FF };
inline constexpr Colour kTextMuted { 0xFF666666 };
inline constexpr Colour kTextBody { 0xFF585858 };
inline constexpr Colour kChipBorder { 0xFFF0F3F7 };
inline constexpr Colour kDividerLight { 0xFFEEEEEE };
inline constexpr Colour kAvatarFill { 0xFFE9F5FC };
inline constexpr Colour kHoverBluePale { 0xFFF5F8FF }; // a hovered row of the hot leads page
inline constexpr Colour kRoundIconFill { 0xFFECF5FA };
inline constexpr Colour kPurple { 0xFF800080 };
inline constexpr Colour kCardBorder { 0xFFF5F5F5 };

// A design length rounded to whole pixels.
inline int px(double v)
{
    return int(v < 0 ? v - 0.5 : v + 0.5);
}

inline QColor color(QRgb argb)
{
    return QColor::fromRgba(argb);
}

// Desktop list and table kit.
inline constexpr Colour kAccentBlueDeep { 0xFF2563EB }; // lower end of the primary gradient
inline constexpr Colour kDangerRed { 0xFFEF4444 }; // deletion, errors, required marks
inline constexpr Colour kCellText { 0xFF585858 };
inline constexpr Colour kPageEntryBorder { 0xFFDEE2E6 };
inline constexpr Colour kSelectionBand { 0xFFEFF6FF };
inline constexpr Colour kSelectionBandBorder { 0xFFBFDBFE };
inline constexpr Colour kSlateBorder { 0xFFCBD5E1 };
inline constexpr Colour kBadgeGrey { 0xFFF5F5F5 };
inline constexpr Colour kMenuBorder { 0xFFE5E7EB };
inline constexpr Colour kDisabledText { 0xFF94A3B8 };
inline constexpr Colour kPositiveGreen { 0xFF22C55E }; // success marks of the desktop kit and toasts
inline constexpr Colour kTableHeaderFill { 0xFFF8FAFC };
inline constexpr Colour kTableRowHover { 0xFFF5F9FF };
inline constexpr Colour kFilterDrawerShadow { 0x14000000 };
inline constexpr Colour kEditDrawerShadow { 0x1F000000 };
inline constexpr Colour kAvatarPalette[8] = { { 0xFF3B82F6 }, { 0xFF8B5CF6 }, { 0xFF22C55E }, { 0xFFF59E0B },
    { 0xFFEF4444 }, { 0xFF14B8A6 }, { 0xFFEC4899 }, { 0xFF2980B9 } };
inline constexpr int kFieldRadius = 6;
inline constexpr int kCardRadius = 8;
inline constexpr int kDrawerSlideMs = 220;
inline constexpr double kDrawerBarrierOpacity = 0.32;
inline constexpr int kFilterDrawerWidth = 420;
inline constexpr int kEditDrawerWidth = 460;

// Display kit: logs, placeholders, switchers, charts.
inline constexpr Colour kLogGreen { 0xFF2E7D32 };
inline constexpr Colour kLogAmber { 0xFFFF6F00 };
inline constexpr Colour kTrackGrey { 0xFFF5F5F5 }; // switcher tracks, hex box, chart summary
inline constexpr Colour kListCountGrey { 0xAA677489 };
inline constexpr Colour kSelectedListItem { 0xFFEAF6FF };
inline constexpr Colour kListItemTints[3] // success green, pending orange, accent blue
    = { { 0xFF009056 }, { 0xFFFF9500 }, { 0xFF1E9BE1 } };
inline constexpr Colour kShimmerBar { 0xFFEDF2F7 };
inline constexpr Colour kShimmerHighlight { 0xFFF8FAFC };
inline constexpr Colour kShimmerHeaderBand { 0xFFF8F9FA };
inline constexpr Colour kShimmerRowLine { 0xFFF0F2F5 };
inline constexpr Colour kFooterShimmerBase { 0xFFF4F4F5 };
inline constexpr Colour kFooterShimmerHighlight { 0xFFEAE7E7 };
inline constexpr Colour kFooterShimmerLine { 0xFFD5D5D5 };
inline constexpr Colour kChartTooltip { 0xFF1C1C2E };
inline constexpr Colour kChartSentDot { 0xFFBDBDBD };
inline constexpr Colour kVariableChipText { 0xFF333333 };
inline constexpr Colour kTabBarBorder { 0xFFDCDAD9 };
inline constexpr int kShimmerPeriodMs = 1500;
inline constexpr double kDialogBarrierOpacity = 0.54; // the toolkit's dialog barrier

// The brain's pages: the onboarding navy, the amber of influencers and the
// default ICP, the lead-plan status chips and the tinted boxes.
inline constexpr Colour kBrainNavy { 0xFF1E2A4A };
inline constexpr Colour kBrainAmber { 0xFFF59E0B };
inline constexpr Colour kBrainDefaultPill { 0xFFFEF3C7 };
inline constexpr Colour kBrainChatGreen { 0xFF16A34A };
inline constexpr Colour kBrainChatGreenFill { 0xFFDCFCE7 };
inline constexpr Colour kBrainRepliedOrange { 0xFFF97316 };
inline constexpr Colour kBrainRepliedFill { 0xFFFFF7ED };
inline constexpr Colour kBrainStatusGreyFill { 0xFFF1F3F5 };
inline constexpr Colour kBrainPaleGreen { 0xFFE8F7EF };
inline constexpr Colour kBrainPurpleFill { 0x1F800080 }; // the purple at 12 %
inline constexpr Colour kBrainBlueTint { 0x142196F3 }; // the brand blue at 8 %
inline constexpr Colour kBrainBubbleGrey { 0xFFF1F5F9 };
inline constexpr Colour kBrainDotGrey { 0xFF677489 };
inline constexpr Colour kBrainDotBubble { 0x66E2E8F0 }; // the border grey at 40 %

// Message templates: the rich-text editor and the template list's chips.
inline constexpr Colour kEditorText { 0xFF1E293B };
inline constexpr Colour kEditorToolbarFill { 0xFFF1F5F9 };
inline constexpr Colour kEditorToolbarIcon { 0xFF475569 };
inline constexpr Colour kChipGreenFill { 0xFFDCFCE7 };
inline constexpr Colour kChipGreenBorder { 0xFFBBF7D0 };
inline constexpr Colour kChipGreenText { 0xFF15803D };
inline constexpr Colour kChipAmberFill { 0xFFFEF3C7 };
inline constexpr Colour kChipAmberBorder { 0xFFFDE68A };
inline constexpr Colour kChipAmberText { 0xFFB45309 };
inline constexpr Colour kChipRedFill { 0xFFFEE2E2 };
inline constexpr Colour kChipRedBorder { 0xFFFCA5A5 };
inline constexpr Colour kChipRedText { 0xFFB91C1C };
inline constexpr Colour kChipSlateText { 0xFF475569 };
inline constexpr Colour kTemplateWhatsappGreen { 0xFF22C55E };
inline constexpr Colour kGmailRed { 0xFFEA4335 };
inline constexpr Colour kOddRowTint { 0xFFFAFBFC };

// Shapes and motion.
inline constexpr int kButtonRadius = 8;
inline constexpr int kThemeAnimationMs = 200;
inline constexpr int kSheetRadius = 16;
inline constexpr int kDrawerWidth = 360;
inline constexpr int kDrawerAnimationMs = 260;
inline constexpr double kSideDrawerBarrierOpacity = 0.35;
inline constexpr Colour kSideDrawerShadow { 0x2E000000 };
inline constexpr int kSideDrawerShadowMargin = 16;

// Desktop shell: sidebar, top bar, user menu and notification drawer.
inline constexpr Colour kShellBackground { 0xFFF5F7FA };
inline constexpr Colour kSidebarText { 0xFF374151 }; // unselected sidebar labels
inline constexpr Colour kShellTitleText { 0xFF0F172A }; // near black titles
inline constexpr Colour kLinkedinBlue { 0xFF0A66C2 };
inline constexpr Colour kConnectionAvatarFill { 0xFFE0F2FE };
inline constexpr Colour kLogoutBadgeFill { 0xFFFEE2E2 };
inline constexpr Colour kLogoutRedHover { 0xFFDC2626 };
inline constexpr int kSidebarWidth = 220;
inline constexpr int kTopBarHeight = 56;
inline constexpr int kNotificationDrawerWidth = 460;
inline constexpr double kLogoutBarrierOpacity = 0.45;
inline constexpr double kAlertBarrierOpacity = 0.54;

// Sign-in, sign-up and onboarding pages.
inline constexpr Colour kAuthGradientStart { 0xFF1565C0 }; // branding panel, top left
inline constexpr Colour kAuthGradientEnd { 0xFF42A5F5 }; // branding panel, bottom right
inline constexpr Colour kAuthTabStrip { 0xFFF1F5F9 };
inline constexpr int kAuthWideLayoutMin = 901; // narrower pages take the mobile layout
inline constexpr int kAuthCardMaxWidth = 460;
inline constexpr int kAuthCardRadius = 16;
inline constexpr int kAuthCardPadding = 36;
inline constexpr int kAuthPanelMargin = 48;
inline constexpr int kAuthFieldRadius = 6;
inline constexpr int kAuthFieldHeight = 46; // text boxes and the dial-code box alike
inline constexpr int kAuthButtonHeight = 50;

// Desktop record pages (the contact profile, add contact, record pickers):
// slate text on white cards, and the profile's accents.
inline constexpr Colour kTextPrimarySlate { 0xFF1E293B }; // values and titles
inline constexpr Colour kTextSecondarySlate { 0xFF475569 }; // secondary lines, quiet buttons
inline constexpr Colour kTextCaptionSlate { 0xFF64748B }; // field captions, day headers, neutral states
inline constexpr Colour kProfileNavy { 0xFF1E3A8A }; // deep end of the profile's blue gradients
inline constexpr Colour kLiveGreen { 0xFF15803D }; // live marks and positive text on tints
inline constexpr Colour kAccentAmber { 0xFFF59E0B }; // call remarks, pending states
inline constexpr Colour kAccentViolet { 0xFF8B5CF6 }; // deals, notes, the end of the enrich gradient
inline constexpr Colour kAccentIndigo { 0xFF6366F1 }; // AI sources, the start of the enrich gradient
inline constexpr Colour kPremiumAmber { 0xFFB45309 };
inline constexpr Colour kPremiumBadgeFill { 0xFFFEF3C7 };
inline constexpr Colour kPremiumBadgeBorder { 0xFFE5B968 };
inline constexpr Colour kOpenToWorkOrange { 0xFFC2410C };
inline constexpr Colour kOpenToWorkBadgeFill { 0xFFFFEDD5 };
inline constexpr Colour kOpenToWorkBadgeBorder { 0xFFFDBA74 };
inline constexpr Colour kWhatsappGreen { 0xFF25D366 };
inline constexpr Colour kEmailActionRed { 0xFFEA4335 };
inline constexpr Colour kProfileCardRule { 0xFFEEF2F7 }; // the rule above the identity card's actions
inline constexpr Colour kCompanyLogoFill { 0xFFEEF2FF };
inline constexpr Colour kConnectionsTileFill { 0xFFDCFCE7 };
inline constexpr Colour kConnectionsBarStart { 0xFF34D399 };
inline constexpr Colour kAudienceGrowing { 0xFF0891B2 };
inline constexpr Colour kAudienceInfluencer { 0xFF7C3AED };
inline constexpr Colour kTextOnBlueMuted { 0xD9FFFFFF }; // captions on the audience card
inline constexpr Colour kLinkedinHalo { 0x400A66C2 }; // ring around the current career entry's dot
inline constexpr Colour kDestructiveOutline { 0xFFFECACA }; // the unassign button's border
inline constexpr Colour kPrimaryDisabled { 0xFF93C5FD }; // a primary button that cannot be pressed yet
inline constexpr Colour kFormsHintText { 0xFF9AA4B2 };
inline constexpr Colour kGalleryBackground { 0xFFF4F6FA }; // developer galleries
// Colours of the developer galleries' sample options.
inline constexpr Colour kSampleOptionBlue { 0xFF3B82F6 };
inline constexpr Colour kSampleOptionTeal { 0xFF14B8A6 };
inline constexpr Colour kSampleOptionPink { 0xFFEC4899 };

// Screens and kit: text, greys and fills.
inline constexpr Colour kTextNearBlack { 0xFF212121 }; // values of compact lead fields
inline constexpr Colour kTextDark { 0xFF424242 }; // values of compact company fields
inline constexpr Colour kTextSlateDark { 0xFF334155 }; // mapped column names
inline constexpr Colour kIconDark { 0xFF2D2D2D }; // icons of enabled compact action buttons
inline constexpr Colour kCaptionGrey { 0xFF757575 }; // captions of compact lead fields
inline constexpr Colour kChatTimeGrey { 0xFF868686 }; // times and ticks under chat messages
inline constexpr Colour kPlaceholderGrey { 0xFF999999 }; // an empty value or an unset choice
inline constexpr Colour kAbsentValue { 0xFFB8B8B8 }; // a field with nothing in it
inline constexpr Colour kDisabledGrey { 0xFFBDBDBD }; // buttons and texts that cannot be used yet
inline constexpr Colour kNeutralStatus { 0xFF4B5563 }; // a status that is neither good nor bad
inline constexpr Colour kSeriesGrey { 0xFF6B7280 };
inline constexpr Colour kSeriesGreyLight { 0xFF9CA3AF };
inline constexpr Colour kDisabledLabel { 0xFFA0A7B4 };
inline constexpr Colour kDisabledOutline { 0xFFB0B7C3 };
inline constexpr Colour kDisabledFill { 0xFFF1F3F6 };
inline constexpr Colour kLightGrey { 0xFFE0E0E0 }; // light outlines, shimmer bases
inline constexpr Colour kSheetHandle { 0xFFDDE1E7 }; // the grab handle of a bottom sheet
inline constexpr Colour kDrawerHandle { 0xFFD1D5DB }; // the grab handle of a desktop panel
inline constexpr Colour kFaintBorder { 0xFFEEF1F5 };
inline constexpr Colour kRuleLight { 0xFFEEF2F6 };
inline constexpr Colour kQuietFill { 0xFFF1F5F9 }; // tiles, quiet buttons and neutral chips
inline constexpr Colour kButtonGrey { 0xFFF2F2F2 }; // compact action buttons
inline constexpr Colour kScreenGrey { 0xFFF7F7F7 }; // behind compact task screens
inline constexpr Colour kBandGrey { 0xFFF4F6F9 }; // header bands of email lists
inline constexpr Colour kEmailBackground { 0xFFF6F8FB }; // behind the email screens
inline constexpr Colour kAgentBackground { 0xFFF7F9FC }; // behind the outreach agent's screens
inline constexpr Colour kSnackFill { 0xFF323232 };
inline constexpr Colour kBlack { 0xFF000000 };
inline constexpr Colour kCheckerGrey { 0xFFCCCCCC }; // the dark squares behind a translucent colour
inline constexpr Colour kQuietOutline { 0x4D677489 }; // the secondary grey at 30 %: quiet outlines
inline constexpr Colour kTileBorder { 0x26677489 }; // the secondary grey at 15 %: list tile outlines

// Screens and kit: blues, selection and states.
inline constexpr Colour kInfoBlue { 0xFF3B82F6 }; // informative states, scheduled steps
inline constexpr Colour kMeetBlue { 0xFF1A73E8 }; // the video meeting action
inline constexpr Colour kGradientBlueEnd { 0xFF1E88E5 }; // end of the compact sheets' blue gradient
inline constexpr Colour kPrimaryDisabledLight { 0xFF90CAF9 }; // a compact primary button that cannot be pressed
inline constexpr Colour kAccentDisabled { 0xFFB6D9F7 }; // a blue form button that cannot be pressed
inline constexpr Colour kIconTileBlue { 0xFFE3F2FD }; // light blue tiles and discs behind icons
inline constexpr Colour kChosenFill { 0xFFEAF4FE }; // a chosen option or card
inline constexpr Colour kSelectedCard { 0xFFE8F1FF }; // a selected compact company card
inline constexpr Colour kRowTintBlue { 0xFFF2F9FE }; // the primary blue at 6 % over white
inline constexpr Colour kStatCardFill { 0xFFF0F8FF };
inline constexpr Colour kPreviewHeaderFill { 0xFFEEF6FD }; // an import preview's header cells
inline constexpr Colour kPreviewHeaderRule { 0xFFD6E9F8 };
inline constexpr Colour kIndigoTint { 0xFFE0E7FF };
inline constexpr Colour kVioletTint { 0xFFEDE9FE };
inline constexpr Colour kChipBlueFill { 0xFFDBEAFE };
inline constexpr Colour kChipBlueText { 0xFF1D4ED8 };
inline constexpr Colour kBrandBlueTint { 0x332196F3 }; // the brand blue at 20 %
inline constexpr Colour kBrandBlueWash { 0x1A2196F3 }; // the brand blue at 10 %: a pressed chip
inline constexpr Colour kBrandBlueHalo { 0x1F2196F3 }; // the brand blue at 12 %: a pressed round button
inline constexpr Colour kEmailHeaderStart { 0xFF2F80ED }; // the email screen's header gradient
inline constexpr Colour kEmailHeaderEnd { 0xFF2D9CDB };
inline constexpr Colour kActiveGreen { 0xFF16A34A }; // "Active" marks
inline constexpr Colour kEmerald { 0xFF10B981 }; // added and sent marks
inline constexpr Colour kAddedTint { 0xFFE7F8F1 }; // behind "Added" marks
inline constexpr Colour kSuccessTint { 0xFFE6F6EE };
inline constexpr Colour kApprovedTint { 0xFFE8F5E9 }; // behind approved templates
inline constexpr Colour kTeal { 0xFF0D9488 }; // opens, finished runs, partner tags
inline constexpr Colour kDeleteRed { 0xFFE53935 }; // delete actions of compact screens
inline constexpr Colour kRedAccent { 0xFFFF5252 };
inline constexpr Colour kDestructiveDisabled { 0xFFF8A19A }; // a delete button that cannot be pressed
inline constexpr Colour kErrorTint { 0xFFFFEBEE }; // behind warnings and failed states
inline constexpr Colour kPendingOrange { 0xFFFF9500 }; // pending states, risky limits
inline constexpr Colour kPendingTint { 0xFFFFF4E5 };
inline constexpr Colour kWarningTint { 0xFFFFF7EB };
inline constexpr Colour kNoteTint { 0xFFFFFBEB }; // behind notes and cautions
inline constexpr Colour kWarningText { 0xFF8A5300 };
inline constexpr Colour kOrange { 0xFFF97316 }; // enriched records
inline constexpr Colour kScoreHighOrange { 0xFFFB923C }; // the high band of hot scores
inline constexpr Colour kPremiumGold { 0xFFB8860B }; // premium marks, a mailbox not connected
inline constexpr Colour kNoticeGold { 0xFFD4A017 };
inline constexpr Colour kNoticeTint { 0xFFFFF8E1 };
inline constexpr Colour kNoticeIconFill { 0xFFFFF3CD };
inline constexpr Colour kHighlightYellow { 0xFFFFFDE4 }; // a chosen task priority
inline constexpr Colour kVariableHighlight { 0xFFFFB74D }; // template variables in a preview
inline constexpr Colour kStatusPink { 0xFFEC4899 }; // disqualified records

// Palettes: avatars, tags, charts and funnels pick from these by index or name.
inline constexpr Colour kMaterialRed { 0xFFF44336 };
inline constexpr Colour kMaterialGreen { 0xFF4CAF50 };
inline constexpr Colour kMaterialOrange { 0xFFFF9800 };
inline constexpr Colour kMaterialPurple { 0xFF9C27B0 };
inline constexpr Colour kMaterialDeepPurple { 0xFF673AB7 };
inline constexpr Colour kMaterialTeal { 0xFF009688 };
inline constexpr Colour kMaterialPink { 0xFFE91E63 };
inline constexpr Colour kMaterialIndigo { 0xFF3F51B5 };
inline constexpr Colour kFlatBlue { 0xFF4A90E2 };
inline constexpr Colour kFlatPurple { 0xFF9B59B6 };
inline constexpr Colour kFlatGreen { 0xFF27AE60 };
inline constexpr Colour kFlatOrange { 0xFFE67E22 };
inline constexpr Colour kFlatRed { 0xFFE74C3C };
inline constexpr Colour kFlatTurquoise { 0xFF1ABC9C };
inline constexpr Colour kFlatMint { 0xFF50E3C2 };
inline constexpr Colour kFlatGold { 0xFFF5A623 };
inline constexpr Colour kSeriesIndigoLight { 0xFF818CF8 };
inline constexpr Colour kSeriesAmberLight { 0xFFFBBF24 };
inline constexpr Colour kSeriesBlueLight { 0xFF60A5FA };
inline constexpr Colour kSeriesTealLight { 0xFF2DD4BF };
inline constexpr Colour kTagBlue { 0xFFE0EAFC };
inline constexpr Colour kTagViolet { 0xFFF5E1FE };
inline constexpr Colour kTagRed { 0xFFFEEAEA };

// Shadows and veils: black and white at a given strength, drawn over colour.
inline constexpr Colour kClearBlack { 0x00000000 }; // the fading end of a shadow
inline constexpr Colour kClearWhite { 0x00FFFFFF }; // the fading end of a light band
inline constexpr Colour kShadowStep { 0x03000000 }; // one ring of a layered card shadow
inline constexpr Colour kPressTint { 0x0A000000 }; // a hovered menu row
inline constexpr Colour kShadowFaint { 0x0F000000 };
inline constexpr Colour kShadowLight { 0x10000000 };
inline constexpr Colour kShadowSoft { 0x18000000 };
inline constexpr Colour kShadowMedium { 0x28000000 };
inline constexpr Colour kShadowStrong { 0x3C000000 };
inline constexpr Colour kSegmentShadow { 0x080F172A }; // under the chosen segment of a switch
inline constexpr Colour kToastShadow { 0x1A0F172A };
inline constexpr Colour kVeilWhite5 { 0x0DFFFFFF };
inline constexpr Colour kVeilWhite8 { 0x14FFFFFF };
inline constexpr Colour kVeilWhite18 { 0x2EFFFFFF };
inline constexpr Colour kVeilWhite24 { 0x3DFFFFFF }; // a count badge on a chosen tab
inline constexpr Colour kVeilWhite35 { 0x59FFFFFF };
inline constexpr Colour kVeilWhite54 { 0x8AFFFFFF };
inline constexpr Colour kVeilWhite70 { 0xB2FFFFFF }; // times under outgoing messages

// The splash screen's night sky.
inline constexpr Colour kSplashDeepNight { 0xFF0B1428 };
inline constexpr Colour kSplashSky { 0xFF38BDF8 };
inline constexpr Colour kSplashIce { 0xFFCEEFFD };

// The LinkedIn leads: stage groups, score and journey marks, the chat
// bubbles and the journey dialog's top strip.
inline constexpr QRgb kLeadStageOrange = 0xFFFF9500; // nurturing stages
inline constexpr QRgb kLeadMeetingGreen = 0xFF1B5E20; // a booked meeting
inline constexpr QRgb kLeadContactedGreen = 0xFF16A34A; // last contacted, the enriched journey step
inline constexpr QRgb kLeadFlameOrange = 0xFFF97316; // hot scores, a sent invite, the journey icon
inline constexpr QRgb kLeadChatBlue = 0xFF3B82F6; // the chat icon, a sent message
inline constexpr QRgb kLeadCheckBorder = 0xFFD1D5DB; // unchecked boxes, idle drop-down borders
inline constexpr QRgb kLeadChatMineFill = 0xFFEEF2FF; // the user's own chat bubble
inline constexpr QRgb kLeadAvatarFill = 0xFFE5E7EB; // the initials avatar of a lead
inline constexpr QRgb kLeadJourneyStrip[3] = { 0xFF60A5FA, 0xFFA78BFA, 0xFFF472B6 };

// The analytics page: the summary cards' accents, the leaderboard's rank
// badges (first, third, the others) and role chips.
inline constexpr Colour kAnalyticsPurple { 0xFF8B5CF6 };
inline constexpr Colour kAnalyticsOrange { 0xFFF97316 };
inline constexpr Colour kRankGold { 0xFFF59E0B };
inline constexpr Colour kRankBronze { 0xFFCD7F32 };
inline constexpr Colour kRankOther { 0xFF94A3B8 };
inline constexpr Colour kRoleMaster { 0xFFFF9500 };
inline constexpr Colour kRolePartner { 0xFF800080 };

// The workflow analysis views.
// The activity heatmap, from no runs (level 0) to the most (level 4).
inline constexpr Colour kHeatLevels[5]
    = { { 0xFFEEF8EE }, { 0xFFC6E6C6 }, { 0xFF86C786 }, { 0xFF4CAF50 }, { 0xFF2E7D32 } };
inline constexpr Colour kHeatTooltip { 0xFF1E1E2E };
inline constexpr Colour kStepWaiting { 0xFFFF9500 }; // a waiting or delayed step
inline constexpr Colour kDelayAccent { 0xAA677489 }; // delay cards of the actions tab
inline constexpr Colour kTrackballLine { 0xFFCCCCCC };
inline constexpr Colour kWorkflowStatusAmber { 0xFFF59E0B }; // the paused pill of the desktop header
inline constexpr Colour kWorkflowRunningIndigo { 0xFF6366F1 };
inline constexpr Colour kEmailPendingYellow { 0xFFCA8A04 };

// The analysis panels' own shades beside the shared table.
inline constexpr Colour kFailingRowFill { 0xFFFEF2F2 }; // a failing node's row
inline constexpr Colour kFilterPillDark { 0xFF111827 }; // the chosen lead filter
inline constexpr Colour kTriggerModelFill { 0xFFFDF4FF };
inline constexpr Colour kTriggerModelText { 0xFF9333EA };
inline constexpr Colour kDelayNodeFill { 0xFFFEF9C3 };
inline constexpr Colour kPeriodPillGrey { 0xFFF3F4F6 };
inline constexpr Colour kErrorCardBorder { 0xFFFFE4E6 };
inline constexpr Colour kTrendGridLine { 0x33CBD5E1 };
inline constexpr Colour kNoStrip { 0x00000000 }; // a card without its side bar or border

// The workflow list, the template galleries and the workflow chat.
// Status pills: background, then text and dot.
inline constexpr Colour kWfActiveBg { 0xFFDCFCE7 };
inline constexpr Colour kWfActiveText { 0xFF15803D };
inline constexpr Colour kWfPausedBg { 0xFFFEF3C7 };
inline constexpr Colour kWfPausedText { 0xFFB45309 };
inline constexpr Colour kWfDraftBg { 0xFFEFF6FF };
inline constexpr Colour kWfDraftText { 0xFF1D4ED8 };
inline constexpr Colour kWfSwitchOff { 0xFFCBD5E1 }; // also the dashed connectors
inline constexpr Colour kWfRule { 0xFFE5E7EB };
inline constexpr Colour kWfHeaderBand { 0xFFF8FAFC };
// The flow strip of a card: trigger, condition, action, end.
inline constexpr Colour kWfFlowTrigger { 0xFFF97316 };
inline constexpr Colour kWfFlowCondition { 0xFF8B5CF6 };
inline constexpr Colour kWfFlowAction { 0xFF0891B2 };
inline constexpr Colour kWfFlowEnd { 0xFF94A3B8 };
inline constexpr Colour kWfDuplicate { 0xFFF59E0B };
inline constexpr Colour kWfDelete { 0xFFEF4444 };
inline constexpr Colour kWfPopular { 0xFFEA580C };
inline constexpr Colour kWfLinkGreen { 0xFF009056 };
// The leading tiles: tile, then icon.
inline constexpr Colour kWfTileMail { 0xFFFEE2E2 };
inline constexpr Colour kWfIconMail { 0xFFEA4335 };
inline constexpr Colour kWfTileTask { 0xFFDCFCE7 };
inline constexpr Colour kWfIconTask { 0xFF15803D };
inline constexpr Colour kWfTileDeal { 0xFFEDE9FE };
inline constexpr Colour kWfIconDeal { 0xFF8B5CF6 };
inline constexpr Colour kWfTileAlert { 0xFFDBEAFE };
inline constexpr Colour kWfIconAlert { 0xFF3B82F6 };
inline constexpr Colour kWfTileChat { 0xFFCFFAFE };
inline constexpr Colour kWfIconChat { 0xFF06B6D4 };
inline constexpr Colour kWfTileContact { 0xFFE0F2FE };
inline constexpr Colour kWfIconContact { 0xFF0EA5E9 };
inline constexpr Colour kWfTileCampaign { 0xFFFFEDD5 };
inline constexpr Colour kWfIconCampaign { 0xFFF97316 };
inline constexpr Colour kWfTileDefault { 0xFFFEF3C7 };
inline constexpr Colour kWfIconDefault { 0xFFF59E0B };
// Template categories.
inline constexpr Colour kWfCatContacts { 0xFF2196F3 };
inline constexpr Colour kWfCatDeals { 0xFFFF9500 };
inline constexpr Colour kWfCatLeads { 0xFF009056 };
inline constexpr Colour kWfCatLinkedin { 0xFF0A66C2 };
inline constexpr Colour kWfCatMeetings { 0xFF800080 };
inline constexpr Colour kWfCatOutreach { 0xFF0EA5E9 };
inline constexpr Colour kWfCatOther { 0xFF677489 };
inline constexpr Colour kWfNoteBox { 0xFFFFF8E1 };
// The workflow chat.
inline constexpr Colour kWfChatRule { 0xFFE8EAED };
inline constexpr Colour kWfChatIconGrey { 0xFF6C757D };
inline constexpr Colour kWfChatDelete { 0xFFDB0000 };
inline constexpr Colour kWfChatUserAvatar { 0xFF334155 };
inline constexpr Colour kWfChatBubble { 0xFFF1F5F9 };
inline constexpr Colour kWfCreatedCard { 0xFFE8F5E9 };
inline constexpr Colour kWfCreatedBorder { 0x66009056 };
inline constexpr Colour kWfSelectedChat { 0x142196F3 };
// The phone-width list.
inline constexpr Colour kWfPausedOrange { 0xFFE65100 };
inline constexpr Colour kWfFaintText { 0xAA677489 };
inline constexpr Colour kWfFainterText { 0x99677489 };
inline constexpr Colour kWfScreenGrey { 0xFFF7F7F7 };

// The account and option-list pages.
// The option lists' colour swatches: the desktop add dialog's ten and the
// add sheet's seven, in their order.
inline constexpr QRgb kOptionSwatches[10] = { 0xFFB91C1C, 0xFFEA580C, 0xFFEAB308, 0xFF84CC16, 0xFF22C55E, 0xFF38BDF8,
    0xFF2563EB, 0xFF4F46E5, 0xFF7C3AED, 0xFFA855F7 };
inline constexpr QRgb kOptionSheetSwatches[7]
    = { 0xFFAB1717, 0xFFEF7E22, 0xFFF1C232, 0xFF8BC34A, 0xFF43A047, 0xFF1E88E5, 0xFF3F51B5 };
inline constexpr Colour kOptionDefaultPill { 0xFF2196F3 };
inline constexpr Colour kOptionRestrictedPill { 0xFF16A34A };
// The account page's role badge and the password checklist's marks.
inline constexpr Colour kRoleBadgeText { 0xFF15803D };
inline constexpr Colour kRoleBadgeFill { 0xFFDCFCE7 };
inline constexpr Colour kRuleMet { 0xFF22C55E };
inline constexpr Colour kRuleUnmet { 0xFFDB0000 };

// An invoice's pending badge (its text is kChipAmberText).
inline constexpr Colour kInvoicePendingFill { 0xFFFEF9C3 };

// A LinkedIn lead's SDR stage badges, text then fill (another stage:
// kSdrOtherText on kSdrDormantFill); the lead detail's run marks.
inline constexpr Colour kSdrEnrichedText { 0xFF1D4ED8 };
inline constexpr Colour kSdrEnrichedFill { 0xFFDBEAFE };
inline constexpr Colour kSdrWarmedText { 0xFF92400E }; // also a sent call to action
inline constexpr Colour kSdrWarmedFill { 0xFFFEF3C7 };
inline constexpr Colour kSdrInviteSentText { 0xFF9A3412 };
inline constexpr Colour kSdrInviteSentFill { 0xFFFFEDD5 };
inline constexpr Colour kSdrConnectedText { 0xFF0F766E };
inline constexpr Colour kSdrConnectedFill { 0xFFCCFBF1 };
inline constexpr Colour kSdrMessagedText { 0xFF3730A3 };
inline constexpr Colour kSdrMessagedFill { 0xFFE0E7FF };
inline constexpr Colour kSdrRepliedText { 0xFF166534 };
inline constexpr Colour kSdrRepliedFill { 0xFFDCFCE7 };
inline constexpr Colour kSdrNurturingText { 0xFF6B21A8 };
inline constexpr Colour kSdrNurturingFill { 0xFFF3E8FF };
inline constexpr Colour kSdrMeetingText { 0xFF047857 }; // also a posted step
inline constexpr Colour kSdrMeetingFill { 0xFFD1FAE5 };
inline constexpr Colour kSdrDormantText { 0xFF4B5563 };
inline constexpr Colour kSdrDormantFill { 0xFFE5E7EB };
inline constexpr Colour kSdrDisqualifiedText { 0xFFB91C1C };
inline constexpr Colour kSdrDisqualifiedFill { 0xFFFEE2E2 };
inline constexpr Colour kSdrDeferredText { 0xFFC2410C };
inline constexpr Colour kSdrDeferredFill { 0xFFFFF7ED };
inline constexpr Colour kSdrOtherText { 0xFF374151 };
inline constexpr Colour kLeadLiveMonitor { 0xFF0277BD };
inline constexpr Colour kLeadRepeatGrey { 0xAA677489 };

// The Meta ads analytics: its figures and the placement platforms.
inline constexpr Colour kMetaSpendIndigo { 0xFF6C63FF }; // spend, the reach stage
inline constexpr Colour kMetaCountBlue { 0xFF4A90D9 }; // counts, the leads line, daily spend
inline constexpr Colour kMetaFrequencyGreen { 0xFF2ECC71 }; // frequency, the leads stage
inline constexpr Colour kMetaFacebook { 0xFF1877F2 };
inline constexpr Colour kMetaInstagram { 0xFFE1306C };
inline constexpr Colour kMetaMessenger { 0xFF0084FF };

// A token as a style-sheet colour: "#rrggbb", or "rgba(r,g,b,a)" when translucent.
inline QString css(QRgb argb)
{
    const QColor c = QColor::fromRgba(argb);
    if (c.alpha() == 255)
        return c.name(QColor::HexRgb).toUpper();
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
}

} // namespace tokens
