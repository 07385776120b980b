import { BRANDS, POSITIONS } from '../catalogue.js';
import { h } from '../dom.js';
import { icon } from '../icons.js';
import { action, backButton, poster, sheet } from './widgets.js';

/** The game's shared message, when it is of the kind this view is about. */
function sharedMessage(phone, type, otherwise) {
  return phone.message.type === type ? phone.message.text.replace('\r\n', '\n') : otherwise;
}

const waitingText = (phone) => sharedMessage(phone, 'main', 'Waiting for\nthe leader');

const waitingForMain = (text) => (phone) =>
  poster({ emblem: 'crown', mood: 'busy', heading: waitingText(phone), text });

/** A poster whose buttons only the master gets; the others read whom they wait for. */
function masterPoster(phone, { text, actions, ...rest }) {
  if (phone.master) return poster({ ...rest, text, actions });
  return poster({ ...rest, text, actions: [h('p.waiting', {}, waitingText(phone).replace('\n', ' '))] });
}

const carousel = (heading) => (phone) => sheet(heading, backButton(phone),
  h('.carousel', {},
    h('button.key', { 'data-tap': 'left', 'aria-label': 'Previous' }, icon('left')),
    h('button.key', { 'data-tap': 'right', 'aria-label': 'Next' }, icon('right')),
    action(phone, 'primary', 'check', 'Select', 'submit')));

function positions(phone, entry) {
  return h('.positions', {}, POSITIONS.map(({ name, icon: iconName, colour }, index) => {
    const taken = Boolean(phone.takenPositions[index]);
    const onclick = () => phone.controls.tap(entry, `${index + 1}`);
    return h('button.position', { disabled: taken, '--player': colour, onclick },
      icon(iconName),
      h('strong', {}, name),
      h('small', {}, !taken ? 'Free' : colour === phone.colour ? 'You' : 'Taken'));
  }));
}

const results = (outcome) => (phone) => {
  const look = OUTCOMES[phone.title][outcome];
  const won = outcome === 'Finished';
  const mayRetry = phone.title === 'sniper'; // a race counts for its cup
  const retry = action(phone, won ? 'plain' : 'primary', 'retry', 'Retry', 'submit', 'retry');
  const next = action(phone, won || !mayRetry ? 'primary' : 'plain', 'play', 'Continue', 'submit', 'continue');
  const actions = won ? [next, retry] : [retry, next];
  return masterPoster(phone, { ...look, text: phone.reward, actions: mayRetry ? actions : [next] });
};

const OUTCOMES = {
  sniper: {
    Finished: { emblem: 'trophy', mood: 'good', heading: 'Mission\ncomplete' },
    Failed: { emblem: 'skull', mood: 'bad', heading: 'Mission\nfailed' },
  },
  kart: {
    Finished: { emblem: 'trophy', mood: 'good', heading: 'Victory' },
    Failed: { emblem: 'flag', heading: 'Race over' },
  },
};

export const neutralView = () => poster({ emblem: 'screen', heading: 'You are in', text: 'Watch the big screen.' });

export const MENU_VIEWS = {
  PlayerLimit: () => poster({
    emblem: 'team', heading: 'The game\nis full', text: 'Four can play at once. You are next when someone leaves.',
  }),
  Menu: (phone) => masterPoster(phone, {
    emblem: BRANDS[phone.title].emblem,
    heading: BRANDS[phone.title].name,
    text: phone.master && 'Start when everyone has joined.',
    actions: [action(phone, 'primary', 'play', 'Start', 'submit', 'normal')],
  }),
  Missions: carousel('Pick a mission'),
  Cups: carousel('Pick a cup'),
  WaitingForMain: waitingForMain('The mission is being picked.'),
  WaitingForMainTracks: waitingForMain('The cup is being picked.'),
  ResultsWaitingForMain: waitingForMain('The standings are on the big screen.'),
  WaitingForOthers: (phone) => poster({
    emblem: 'check', mood: 'busy', heading: sharedMessage(phone, 'others', 'You are\nready'),
    actions: [action(phone, 'plain', 'back', 'Change gear', 'cancel')],
  }),
  Positions: (phone) => sheet('Take a post', phone.master && backButton(phone), positions(phone, 'submit')),
  SwitchMember: (phone) => sheet('Change post', backButton(phone), positions(phone, 'switchposition')),
  Characters: (phone) => poster({
    emblem: 'flag', heading: 'Ready\nto race?',
    actions: [action(phone, 'primary', 'check', 'Ready', 'submit', 'ready'), phone.master && backButton(phone)],
  }),
  Pause: (phone) => masterPoster(phone, {
    emblem: 'pause', heading: 'Paused',
    actions: [
      action(phone, 'primary', 'play', 'Resume', 'submit', 'resume'),
      action(phone, 'plain', 'exit', 'Quit', 'submit', 'quit'),
    ],
  }),
  Finished: (phone) => poster(OUTCOMES[phone.title].Finished),
  Failed: (phone) => poster(OUTCOMES[phone.title].Failed),
  ResultsFinished: results('Finished'),
  ResultsFailed: results('Failed'),
  Unlocks: () => poster({ emblem: 'unlock', mood: 'good', heading: 'Unlocked', text: 'See it on the big screen.' }),
  WaitingForRace: () => poster({
    emblem: 'flag', mood: 'busy', heading: 'A race is\nunder way', text: 'You will be on the grid for the next one.',
  }),
  ResultsCup: (phone) => poster({
    emblem: 'trophy', heading: 'Cup\nstandings', actions: [action(phone, 'primary', 'play', 'Continue', 'submit')],
  }),
};
